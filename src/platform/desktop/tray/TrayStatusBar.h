#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "platform/desktop/tray/TrayStatusItem.h"
#include "platform/menus/StatusBar.h"

class QScreen;
class QPoint;

namespace lanterra::desktop {

// The desktop's system tray as the status bar. Tray icons are square and
// sized by the tray, so every item fits its content whatever length is
// asked for.
class TrayStatusBar final : public platform::StatusBar {
public:
    // Items tell the user when no tray has appeared `trayWait` after they
    // were made.
    explicit TrayStatusBar(std::chrono::milliseconds trayWait = TrayStatusItem::defaultTrayWait)
        : trayWait_(trayWait) {}

    std::shared_ptr<platform::StatusItem> statusItemWithLength(double length) override;

    // The screen that shows the first status item still alive, where the
    // user's attention is; the primary screen when the tray does not say.
    QScreen* screen() const;
    // Opens the menu of the first item still alive at `position`, unless it
    // is open already. Nothing when there is no such item.
    void showFirstMenuAt(const QPoint& position);
    // Takes every item out of the tray for good: the program is ending.
    void withdrawAll();

private:
    std::chrono::milliseconds trayWait_;
    std::vector<std::weak_ptr<TrayStatusItem>> items_;
};

}  // namespace lanterra::desktop
