#pragma once

#include <memory>

#include <QPoint>
#include <QString>

#include "platform/menus/StatusBar.h"

class QDBusServiceWatcher;
class QMenu;
class QSystemTrayIcon;

namespace lanterra::desktop {

class StatusNotifierItem;
class TrayStatusButton;

// A status item in the desktop's tray, of whichever kind the session has:
//
// - While an org.kde.StatusNotifierWatcher is on the session bus, a
//   StatusNotifierItem: the host sends left and right clicks with a screen
//   position, and the menu opens there.
// - Otherwise, on X11, a QSystemTrayIcon in the X tray (XEmbed): a left
//   click opens the menu at the pointer, a right click through the icon's
//   context menu, which is the same QMenu. Qt docks the icon when an X tray
//   appears later.
//
// Both kinds show the one QMenu that mirrors the model menu. The watcher is
// followed for the item's whole life, so a host that starts after the item
// (at log-in) gets it, and a replaced watcher gets it again.
class TrayStatusItem final : public platform::StatusItem {
public:
    // `iconThemePath`: the directory holding the shipped tray icon (a
    // hicolor tree); StatusNotifier hosts look its name up there.
    explicit TrayStatusItem(QString iconThemePath = QString());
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
    // The QMenu that shows the model menu; null while there is none.
    QMenu* qmenu() const { return qmenu_.get(); }
    // Opens the menu at the global `position` (a second click while it is
    // open closes it).
    void toggleMenu(const QPoint& position);
    // Takes the item out of the tray for good (closing its menu), as the
    // program is about to end: it does not come back with a new tray host.
    void withdraw();

private:
    // A StatusNotifier host's click at `devicePosition` (device pixels):
    // opens the menu there, kept on the screen, or closes it.
    void toggleMenuAtHost(QPoint devicePosition);
    void showInStatusNotifierHost();
    void showInXTray();
    void watcherOwnerChanged(const QString& newOwner);
    // Shows the button's title and tool tip in the tray.
    void showButton();
    void closeMenu();

    QString iconThemePath_;
    std::unique_ptr<TrayStatusButton> button_;
    std::shared_ptr<platform::Menu> model_;
    std::unique_ptr<QMenu> qmenu_;
    std::unique_ptr<QSystemTrayIcon> trayIcon_;
    std::unique_ptr<StatusNotifierItem> notifierItem_;
    std::unique_ptr<QDBusServiceWatcher> watcherWatch_;
};

}  // namespace lanterra::desktop
