#include "platform/desktop/tray/TrayStatusBar.h"

#include "platform/desktop/tray/TrayStatusItem.h"

namespace lanterra::desktop {

std::shared_ptr<platform::StatusItem> TrayStatusBar::statusItemWithLength(double length) {
    (void)length;
    return std::make_shared<TrayStatusItem>();
}

}  // namespace lanterra::desktop
