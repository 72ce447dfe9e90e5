#include "platform/desktop/tray/TrayStatusBar.h"

#include <filesystem>

#include "platform/desktop/services/DesktopBundle.h"
#include "platform/desktop/tray/TrayStatusItem.h"

namespace lanterra::desktop {

std::shared_ptr<platform::StatusItem> TrayStatusBar::statusItemWithLength(double length) {
    (void)length;
    const std::filesystem::path icons =
        std::filesystem::path(DesktopBundle::defaultResourcesDirectory(DesktopBundle::processEnvironment())) / "icons";
    return std::make_shared<TrayStatusItem>(QString::fromStdString(icons.string()));
}

}  // namespace lanterra::desktop
