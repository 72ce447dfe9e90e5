// The status item contract against the headless status bar.

#include "support/contracts/StatusItemContract.h"

#include "platform/headless/HeadlessPlatform.h"

namespace lanterra::headless {
namespace {

// Each driver owns its own headless platform, and every call the contract makes reaches the status
// bar and the menus through it.
struct HeadlessStatusItemDriver {
    HeadlessPlatform platform;

    platform::StatusBar& statusBar() { return platform.systemStatusBar(); }
    // The contract hands over a platform::StatusItem, and the cast assumes it came from this
    // platform's status bar, because the headless menus click a HeadlessStatusItem.
    void click(platform::StatusItem& item) { platform.menus().click(static_cast<HeadlessStatusItem&>(item)); }
    bool menuIsOpen(platform::StatusItem& item) {
        // An item without a menu counts as closed; otherwise the menu tracker decides.
        const auto menu = item.menu();
        return menu && platform.menus().isOpen(*menu);
    }
    // Ignores the item and closes every open menu.
    void closeMenu(platform::StatusItem&) { platform.menus().closeAll(); }
};

}  // namespace
}  // namespace lanterra::headless

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, StatusItemContract, headless::HeadlessStatusItemDriver);
}  // namespace lanterra::testsupport
