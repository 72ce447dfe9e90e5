/*
 * Makes tray status items and keeps only weak references to them, so the bar can find a screen,
 * open a menu or withdraw items without keeping any alive. Each item reads its icons from the
 * icons folder of the resources directory.
 */
#include "platform/desktop/tray/TrayStatusBar.h"

#include <filesystem>

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>

#include "platform/desktop/services/system/DesktopBundle.h"
#include "platform/desktop/tray/TrayStatusItem.h"

namespace lanterra::desktop {

std::shared_ptr<platform::StatusItem> TrayStatusBar::statusItemWithLength(double length) {
    (void)length;
    const std::filesystem::path icons =
        std::filesystem::path(DesktopBundle::defaultResourcesDirectory(DesktopBundle::processEnvironment())) / "icons";
    auto item = std::make_shared<TrayStatusItem>(QString::fromStdString(icons.string()), trayWait_);
    // Dead entries are dropped whenever an item is made, so the list does not grow with items made
    // and released.
    std::erase_if(items_, [](const auto& weak) { return weak.expired(); });
    items_.push_back(item);
    return item;
}

QScreen* TrayStatusBar::screen() const {
    for (const auto& weak : items_) {
        auto item = weak.lock();
        if (!item) continue;
        // An icon in the X tray knows where it is; a StatusNotifier host
        // only tells at a click, where the menu then opened.
        if (const QSystemTrayIcon* icon = item->trayIcon()) {
            const QRect geometry = icon->geometry();
            if (geometry.isValid())
                if (QScreen* screen = QGuiApplication::screenAt(geometry.center())) return screen;
        }
        if (const QMenu* menu = item->qmenu())
            if (QScreen* screen = menu->screen()) return screen;
    }
    // Reached when no item is alive, or none has a valid tray geometry or a menu on a screen.
    return QGuiApplication::primaryScreen();
}

void TrayStatusBar::showFirstMenuAt(const QPoint& position) {
    for (const auto& weak : items_) {
        auto item = weak.lock();
        if (!item) continue;
        // Only the first live item counts: the loop returns whether or not it toggled, so an open
        // menu stays open. An item without a QMenu does nothing.
        if (!item->qmenu() || !item->qmenu()->isVisible()) item->toggleMenu(position);
        return;
    }
}

void TrayStatusBar::withdrawAll() {
    for (const auto& weak : items_)
        if (auto item = weak.lock()) item->withdraw();
}

}  // namespace lanterra::desktop
