#pragma once

#include <memory>

#include "platform/StatusBar.h"

class QMenu;
class QPoint;
class QSystemTrayIcon;

namespace lanterra::desktop {

class TrayStatusButton;

// A status item in the desktop's system tray. Its menu opens on a click
// with either button: the left click is handled here, the right click by
// the tray icon's context menu, which is the same QMenu.
class TrayStatusItem final : public platform::StatusItem {
public:
    TrayStatusItem();
    ~TrayStatusItem() override;
    TrayStatusItem(const TrayStatusItem&) = delete;
    TrayStatusItem& operator=(const TrayStatusItem&) = delete;

    platform::StatusBarButton* button() override;
    void setMenu(std::shared_ptr<platform::Menu> menu) override;
    std::shared_ptr<platform::Menu> menu() const override;

    QSystemTrayIcon& trayIcon() { return *trayIcon_; }
    // The QMenu that shows the model menu; null while there is none.
    QMenu* qmenu() const { return qmenu_.get(); }
    // Opens the menu at the global `position`, as a left click does (a
    // second click while it is open closes it).
    void toggleMenu(const QPoint& position);

private:
    std::unique_ptr<QSystemTrayIcon> trayIcon_;
    std::unique_ptr<TrayStatusButton> button_;
    std::shared_ptr<platform::Menu> model_;
    std::unique_ptr<QMenu> qmenu_;
};

}  // namespace lanterra::desktop
