#pragma once

// A status item on the in-memory status bar: its button keeps the title and
// tool tip the program sets, and clicking it (MenuTracker::click) opens its menu.

#include <memory>
#include <string>

#include "platform/menus/StatusBar.h"

namespace lanterra::headless {

class HeadlessStatusItem final : public platform::StatusItem {
public:
    explicit HeadlessStatusItem(bool hasButton);
    HeadlessStatusItem(bool hasButton, double length);
    ~HeadlessStatusItem() override;
    HeadlessStatusItem(const HeadlessStatusItem&) = delete;
    HeadlessStatusItem& operator=(const HeadlessStatusItem&) = delete;
    platform::StatusBarButton* button() override;
    void setMenu(std::shared_ptr<platform::Menu> menu) override;
    std::shared_ptr<platform::Menu> menu() const override;
    bool hasButton() const;
    std::string title() const;
    std::string toolTip() const;
    double length() const;

private:
    class Button;
    std::unique_ptr<Button> button_;
    std::shared_ptr<platform::Menu> menu_;
    double length_;
};

}  // namespace lanterra::headless
