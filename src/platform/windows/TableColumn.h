#pragma once

#include <limits>
#include <memory>
#include <string>

#include "platform/windows/Control.h"

namespace lanterra::platform {

// One column of a table: an identifier the program asks cells by, a title
// in the header, and a width kept between its minimum and maximum.
class TableColumn {
public:
    explicit TableColumn(std::string identifier) : identifier_(std::move(identifier)) {}

    static std::shared_ptr<TableColumn> make(std::string identifier) {
        return std::make_shared<TableColumn>(std::move(identifier));
    }

    const std::string& identifier() const { return identifier_; }

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    double width() const { return width_; }
    void setWidth(double width);
    double minWidth() const { return minWidth_; }
    void setMinWidth(double width);
    double maxWidth() const { return maxWidth_; }
    void setMaxWidth(double width);

    // How the title sits in the header.
    TextAlignment headerAlignment() const { return headerAlignment_; }
    void setHeaderAlignment(TextAlignment alignment) { headerAlignment_ = alignment; }

private:
    std::string identifier_;
    std::string title_;
    double width_ = 100;
    double minWidth_ = 10;
    double maxWidth_ = std::numeric_limits<double>::max();
    TextAlignment headerAlignment_ = TextAlignment::natural;
};

}  // namespace lanterra::platform
