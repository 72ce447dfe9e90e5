#include "permissions/SystemAccessWindowController.h"

#include "platform/Platform.h"

namespace lanterra {

void SystemAccessWindowController::showIfNeededAtLaunch() {
    [[maybe_unused]] const bool rememberedAllGranted =
        platform::current().standardUserDefaults().boolean(allGrantedKey);
    // Not built yet: probing the permissions and opening the window when one
    // is missing.
}

}  // namespace lanterra
