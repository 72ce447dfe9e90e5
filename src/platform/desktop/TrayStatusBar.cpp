/*
 * Hands out a new tray item for each request; the requested length is ignored.
 */
#include "platform/desktop/TrayStatusBar.h"

#include "platform/desktop/TrayStatusItem.h"

namespace lanterra::desktop {

std::shared_ptr<platform::StatusItem> TrayStatusBar::statusItemWithLength(double length) {
    (void)length;
    return std::make_shared<TrayStatusItem>();
}

}  // namespace lanterra::desktop
