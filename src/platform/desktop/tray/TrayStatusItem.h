#pragma once

#include <chrono>
#include <memory>

#include <QPoint>
#include <QString>

#include "platform/menus/StatusBar.h"

class QDBusServiceWatcher;
class QMenu;
class QSystemTrayIcon;
class QTimer;

namespace lanterra::desktop {

class StatusNotifierItem;
class TrayStatusButton;

// A status item in the desktop's tray, of whichever kind the session has:
//
// - While an org.kde.StatusNotifierWatcher is on the session bus, a
//   StatusNotifierItem whose menu is the model menu exported over D-Bus:
//   the host draws it next to the icon, on X11 and on Wayland alike. A
//   host that only sends a click to the item (LXQt's panel 1.2 on the left
//   click) gets the program's own menu at the pointer, where the window
//   system tells where the pointer is (not on Wayland), unless the host has
//   the exported menu open.
// - Otherwise, on X11, a QSystemTrayIcon in the X tray (XEmbed) with the
//   program's own QMenu mirroring the model menu: a left click opens it at
//   the pointer, a right click through the icon's context menu, which is
//   the same QMenu. Qt docks the icon when an X tray appears later.
//
// The watcher is followed for the item's whole life, so a host that starts
// after the item (at log-in) gets it, and a replaced watcher gets it again.
// When no tray of either kind has appeared `trayWait` after the item was
// made, the user is told once, with a desktop notification (NoTrayNotice)
// and a line where the tray's messages go; the item keeps waiting and shows
// as soon as a tray appears.
class TrayStatusItem final : public platform::StatusItem {
public:
    // `iconThemePath`: the directory holding the shipped tray icon (a
    // hicolor tree); StatusNotifier hosts look its name up there.
    static constexpr std::chrono::milliseconds defaultTrayWait{8000};

    explicit TrayStatusItem(QString iconThemePath = QString(), std::chrono::milliseconds trayWait = defaultTrayWait);
    ~TrayStatusItem() override;
    TrayStatusItem(const TrayStatusItem&) = delete;
    TrayStatusItem& operator=(const TrayStatusItem&) = delete;

    platform::StatusBarButton* button() override;
    void setMenu(std::shared_ptr<platform::Menu> menu) override;
    std::shared_ptr<platform::Menu> menu() const override;

    // The X tray icon; null while the item is shown by a StatusNotifier
    // host, or where there is no X11.
    QSystemTrayIcon* trayIcon() const { return trayIcon_.get(); }
    // The StatusNotifier item; null while no watcher is on the bus.
    StatusNotifierItem* statusNotifierItem() const { return notifierItem_.get(); }
    // The QMenu that shows the model menu in the X tray, or after a
    // StatusNotifier host sent a click without drawing the menu; null
    // before either.
    QMenu* qmenu() const { return qmenu_.get(); }
    // True until the wait for a tray is over (whether one came or not).
    bool isWaitingForTray() const;
    // Opens the QMenu at the global `position` (a second click while it is
    // open closes it); nothing where the host draws the menu.
    void toggleMenu(const QPoint& position);
    // Takes the item out of the tray for good (closing its menu), as the
    // program is about to end: it does not come back with a new tray host.
    void withdraw();

private:
    void showInStatusNotifierHost();
    void showInXTray();
    void watcherOwnerChanged(const QString& newOwner);
    // A StatusNotifier host sent a click: the own menu opens at the pointer
    // unless the host has the exported one open.
    void hostClicked();
    // Whether a tray of either kind shows the item now.
    bool isInATray() const;
    void tellIfNoTray();
    // Shows the button's title and tool tip in the tray.
    void showButton();
    // The QMenu mirroring the model, for the X tray.
    void makeQMenu();
    void dropQMenu();

    QString iconThemePath_;
    std::unique_ptr<TrayStatusButton> button_;
    std::shared_ptr<platform::Menu> model_;
    std::unique_ptr<QMenu> qmenu_;
    std::unique_ptr<QSystemTrayIcon> trayIcon_;
    std::unique_ptr<StatusNotifierItem> notifierItem_;
    std::unique_ptr<QDBusServiceWatcher> watcherWatch_;
    std::unique_ptr<QTimer> trayWaitTimer_;
};

}  // namespace lanterra::desktop
