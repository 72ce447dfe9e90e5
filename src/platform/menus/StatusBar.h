#pragma once

#include <memory>
#include <string>

#include "platform/menus/Menu.h"

namespace lanterra::platform {

// The clickable part of a status item.
class StatusBarButton {
public:
    virtual ~StatusBarButton() = default;
    virtual void setTitle(std::string title) = 0;
    virtual std::string title() const = 0;
    virtual void setToolTip(std::string toolTip) = 0;
    virtual std::string toolTip() const = 0;
};

// An item in the system's status bar (the tray). Clicking it opens its menu,
// whose delegate hears menuNeedsUpdate before each opening.
class StatusItem {
public:
    virtual ~StatusItem() = default;
    // The button; may be absent, and then the item has no title of its own.
    virtual StatusBarButton* button() = 0;
    virtual void setMenu(std::shared_ptr<Menu> menu) = 0;
    virtual std::shared_ptr<Menu> menu() const = 0;
};

// Length of a status item that fits its content.
inline constexpr double variableStatusItemLength = -1.0;

class StatusBar {
public:
    virtual ~StatusBar() = default;
    virtual std::shared_ptr<StatusItem> statusItemWithLength(double length) = 0;
};

}  // namespace lanterra::platform
