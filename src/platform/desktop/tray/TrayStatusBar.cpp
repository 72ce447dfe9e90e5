#include "platform/desktop/tray/TrayStatusBar.h"

#include <filesystem>

#include <QMenu>

#include "platform/desktop/services/DesktopBundle.h"
#include "platform/desktop/tray/TrayStatusItem.h"

namespace lanterra::desktop {

std::shared_ptr<platform::StatusItem> TrayStatusBar::statusItemWithLength(double length) {
    (void)length;
    const std::filesystem::path icons =
        std::filesystem::path(DesktopBundle::defaultResourcesDirectory(DesktopBundle::processEnvironment())) / "icons";
    auto item = std::make_shared<TrayStatusItem>(QString::fromStdString(icons.string()));
    std::erase_if(items_, [](const auto& weak) { return weak.expired(); });
    items_.push_back(item);
    return item;
}

void TrayStatusBar::showFirstMenuAt(const QPoint& position) {
    for (const auto& weak : items_) {
        auto item = weak.lock();
        if (!item) continue;
        if (!item->qmenu() || !item->qmenu()->isVisible()) item->toggleMenu(position);
        return;
    }
}

}  // namespace lanterra::desktop
