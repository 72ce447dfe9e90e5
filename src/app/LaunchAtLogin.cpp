// The launch-at-login item: registration through the system's login-item
// service, or through System Events' list of login items where the system
// has no such service. The check mark always shows what the system reports.

#include "app/AppDelegate.h"
#include "app/AppleScriptString.h"
#include "platform/windows/Alert.h"

namespace lanterra {

namespace {

// Compared exactly with each System Events login item name; kDeleteLoginItemScript spells the same
// name in its text, so the two must change together.
const std::string kLoginItemName = "Lanterra";

// Its result, a list of names, is read only by legacyLoginItemEnabled.
const std::string kListLoginItemsScript =
    "tell application \"System Events\"\n    get name of every login item\nend tell";
const std::string kDeleteLoginItemScript =
    "tell application \"System Events\"\n    delete login item \"Lanterra\"\nend tell";

// The path sits inside a quoted string in the script, so it goes through appleScriptStringLiteral
// rather than being pasted in raw.
std::string addLoginItemScript(const std::string& bundlePath) {
    return "tell application \"System Events\"\n    make login item at end with properties {path:" +
           appleScriptStringLiteral(bundlePath) + ", hidden:false}\nend tell";
}

// Any status other than enabled counts as not registered, so the next toggle calls registerItem
// rather than unregisterItem.
bool registeredWithService(const platform::LoginItemService& service) {
    return service.status() == platform::LoginItemStatus::enabled;
}

}  // namespace

void AppDelegate::updateLoginItemState() {
    // Nothing to show before the menu item exists.
    if (!loginItem) return;
    auto* service = platform::current().mainAppLoginItem();
    // The system's service is used whenever it exists; System Events is asked only without it.
    const bool registered = service ? registeredWithService(*service) : legacyLoginItemEnabled();
    loginItem->setState(registered ? platform::ControlState::on : platform::ControlState::off);
}

void AppDelegate::toggleLoginItem() {
    auto& platform = platform::current();
    if (auto* service = platform.mainAppLoginItem()) {
        // The current status picks the direction: enabled unregisters, anything else registers.
        const auto error = registeredWithService(*service) ? service->unregisterItem() : service->registerItem();
        if (error) {
            platform.processLog().log("Lanterra login item error: " + error->fullDescription());
            showLoginItemErrorAlert(*error);
        }
    } else {
        toggleLegacyLoginItem();
    }
    updateLoginItemState();
}

// The system's own message says why; the answer changes nothing.
void AppDelegate::showLoginItemErrorAlert(const platform::Error& error) {
    auto alert = platform::Alert::make();
    alert->setMessageText("ログイン項目を変更できませんでした");
    alert->setInformativeText(error.localizedDescription);
    alert->addButtonWithTitle("OK");
    alert->runModal();
}

bool AppDelegate::legacyLoginItemEnabled() {
    auto script = platform::current().makeAppleScript(kListLoginItemsScript);
    if (!script) return false;
    // A failed run leaves no list behind, which reads as not registered.
    const auto outcome = script->executeAndReturnError();
    if (!outcome.result) return false;
    const auto names = outcome.result->coerceToList();
    if (!names) return false;
    // AppleScript list descriptors are indexed from 1, so the loop runs from 1 through
    // numberOfItems inclusive.
    for (int index = 1; index <= names->numberOfItems(); ++index) {
        const auto name = names->descriptorAtIndex(index);
        // Only the name is matched, so any login item called Lanterra counts, whatever path it
        // points to.
        if (name && name->stringValue() == kLoginItemName) return true;
    }
    return false;
}

void AppDelegate::toggleLegacyLoginItem() {
    auto& platform = platform::current();
    const std::string bundlePath = platform.mainBundle().bundleUrl().path();
    // Asks System Events first, so one toggle runs two scripts; a failed listing reads as not
    // registered and leads to an add.
    const std::string source =
        legacyLoginItemEnabled() ? kDeleteLoginItemScript : addLoginItemScript(bundlePath);
    auto script = platform.makeAppleScript(source);
    // When the script cannot be made, nothing runs, nothing is logged and the state stays as it
    // was.
    if (!script) return;
    const auto outcome = script->executeAndReturnError();
    // The result is not used; the caller reads the state again afterwards.
    if (outcome.error)
        platform.processLog().log("Lanterra legacy login item error: " + outcome.error->description());
}

}  // namespace lanterra
