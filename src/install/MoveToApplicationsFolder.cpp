#include "install/MoveToApplicationsFolder.h"

#include "platform/Platform.h"

namespace lanterra::MoveToApplicationsFolder {

void moveIfNecessary(bool force, [[maybe_unused]] bool authFailureTerminatesApp,
                     [[maybe_unused]] OnDidInstall onDidInstall) {
    auto& platform = platform::current();
    // A sandboxed application cannot move itself, whatever its value says.
    if (platform.processInfo().environmentValue("APP_SANDBOX_CONTAINER_ID")) return;

    [[maybe_unused]] const platform::Url source = platform.mainBundle().bundleUrl();
    if (!force && platform.standardUserDefaults().boolean(alertSuppressKey)) return;

    // Not built yet: the Applications-folder test, the offer alert, the copy
    // and the relaunch from the new copy. Launching simply goes on.
}

}  // namespace lanterra::MoveToApplicationsFolder
