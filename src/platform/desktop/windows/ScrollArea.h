#pragma once

#include <memory>

#include <QScrollArea>

#include "platform/windows/ScrollView.h"

namespace lanterra::desktop {

// Shows a model scroll view (platform::ScrollView). Its document view's
// widget scrolls inside; when the document is a table with a header, the
// column titles sit above the scrolled rows and stay there.
class ScrollArea : public QScrollArea {
    Q_OBJECT

public:
    ScrollArea(std::weak_ptr<platform::ScrollView> model, QWidget* parent);

    // Follows the model's scroller, border and header.
    void refresh();
    // The header's height in pixels; 0 without one.
    int headerHeight() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Header;
    std::weak_ptr<platform::ScrollView> model_;
    Header* header_;
};

}  // namespace lanterra::desktop
