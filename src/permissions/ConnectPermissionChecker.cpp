#include "permissions/ConnectPermissionChecker.h"

#include "platform/runtime/Platform.h"

namespace lanterra {

namespace {

std::string automationScript(const std::string& appName) {
    return "tell application \"" + appName + "\" to return name";
}

// Only an explicit refusal counts as not granted: a script that runs, or
// fails in any other way (the application cannot be reached, an error
// without a number), leaves the permission granted.
bool probeAutomation(const std::string& appName) {
    auto script = platform::current().makeAppleScript(automationScript(appName));
    if (!script) return false;
    const auto outcome = script->executeAndReturnError();
    return !(outcome.error && outcome.error->errorNumber == ConnectPermissionChecker::appleEventNotAuthorized);
}

// Sending the event is what makes the system ask the user the first time;
// its answer is not looked at here.
void runAutomationRequest(const std::string& appName) {
    auto script = platform::current().makeAppleScript(automationScript(appName));
    if (script) (void)script->executeAndReturnError();
}

}  // namespace

bool ConnectPermissionChecker::isGranted(ConnectPermissionKind kind) {
    switch (kind) {
        case ConnectPermissionKind::accessibility: return platform::current().accessibilityTrust().isProcessTrusted();
        case ConnectPermissionKind::finderAutomation: return probeAutomation("Finder");
        case ConnectPermissionKind::systemEventsAutomation: break;
    }
    return probeAutomation("System Events");
}

bool ConnectPermissionChecker::hasAllPermissions() {
    for (auto kind : allConnectPermissionKinds)
        if (!isGranted(kind)) return false;
    return true;
}

bool ConnectPermissionChecker::shouldShowAccessWindowAtLaunch() {
    if (!platform::current().accessibilityTrust().isProcessTrusted()) return true;
    if (platform::current().standardUserDefaults().boolean(allGrantedFlagKey)) return false;
    return !hasAllPermissions();
}

void ConnectPermissionChecker::syncGrantedFlag() {
    platform::current().standardUserDefaults().setBool(allGrantedFlagKey, hasAllPermissions());
}

void ConnectPermissionChecker::request(ConnectPermissionKind kind) {
    switch (kind) {
        case ConnectPermissionKind::accessibility:
            (void)platform::current().accessibilityTrust().isProcessTrustedWithOptions(true);
            return;
        case ConnectPermissionKind::finderAutomation: runAutomationRequest("Finder"); return;
        case ConnectPermissionKind::systemEventsAutomation: runAutomationRequest("System Events"); return;
    }
}

}  // namespace lanterra
