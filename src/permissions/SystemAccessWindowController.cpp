#include "permissions/SystemAccessWindowController.h"

#include "permissions/ConnectPermissionChecker.h"

namespace lanterra {

void SystemAccessWindowController::showIfNeededAtLaunch() {
    // The window that would open here is not built yet.
    (void)ConnectPermissionChecker::shouldShowAccessWindowAtLaunch();
}

}  // namespace lanterra
