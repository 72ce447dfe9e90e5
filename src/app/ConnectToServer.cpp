// Connect to Server: the Finder brought forward and sent Command-K through
// System Events, once the permissions that needs are there; and the system
// access window that explains and asks for them.

#include "app/AppDelegate.h"
#include "permissions/ConnectPermissionChecker.h"
#include "permissions/SystemAccessWindowController.h"

namespace lanterra {

namespace {

// Three lines, no line feed at the end.
const std::string kConnectToServerScript =
    "tell application \"Finder\" to activate\n"
    "delay 0.15\n"
    "tell application \"System Events\" to keystroke \"k\" using command down";

}  // namespace

void AppDelegate::connectToServer() {
    if (!ConnectPermissionChecker::hasAllPermissions()) {
        systemAccessController->showWindow();
        return;
    }
    auto& platform = platform::current();
    auto script = platform.makeAppleScript(kConnectToServerScript);
    if (!script) return;
    const auto outcome = script->executeAndReturnError();
    if (!outcome.error) return;
    platform.processLog().log("Lanterra AppleScript error: " + outcome.error->description());
    // Whatever failed, the window is where the user can see and grant
    // what is missing; the next launch checks again.
    platform.standardUserDefaults().setBool(ConnectPermissionChecker::allGrantedFlagKey, false);
    systemAccessController->showWindow();
}

void AppDelegate::showSystemAccess() { systemAccessController->showWindow(); }

}  // namespace lanterra
