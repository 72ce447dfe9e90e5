// Connect to Server: the Finder brought forward and sent Command-K through
// System Events, once the permissions that needs are there; the shares its
// dialog connects to, where it hands them to the program; and the system
// access window that explains and asks for the permissions.

#include <utility>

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

void AppDelegate::handleConnectToServerRequests() {
    auto* requests = platform::current().connectToServerRequests();
    if (!requests) return;
    requests->setHandler([weak = weakSelf()](const platform::ServerAddress& address,
                                             platform::ShareMounting::MountCompletion completion) {
        if (auto self = weak.lock()) self->connectToAddress(address, std::move(completion));
    });
}

void AppDelegate::connectToAddress(const platform::ServerAddress& address,
                                   platform::ShareMounting::MountCompletion completion) {
    mountsInFlight->mount(address, MountsInFlight::Asker::user, std::move(completion));
}

void AppDelegate::showSystemAccess() { systemAccessController->showWindow(); }

}  // namespace lanterra
