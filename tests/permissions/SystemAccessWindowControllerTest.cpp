// The system access window: when it opens, what it shows, its rows' states,
// requests with their re-check, the became-active refresh and closing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "permissions/SystemAccessWindowController.h"
#include "platform/headless/HeadlessPlatform.h"

namespace lanterra {
namespace {

using platform::ColorRole;
using platform::Rect;
using platform::ScriptErrorInfo;
using platform::ScriptOutcome;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The scripted runner matches these exact texts. executed() lists them in the order they were
// sent.
const std::string kFinderProbe = "tell application \"Finder\" to return name";
const std::string kSystemEventsProbe = "tell application \"System Events\" to return name";
// The user-defaults key for the stored all-granted flag, written as a boolean Value.
const std::string kFlagKey = "ConnectPermissionsAllGranted";
const std::string kIntro = "Lanterra needs three permissions to open Connect to Server.";

// An error with no reply. The controller reads this as a refusal and turns that row red.
ScriptOutcome refusal() {
    ScriptErrorInfo error;
    error.errorNumber = -1743;
    return ScriptOutcome{std::nullopt, error};
}

// A string reply with no error, which the controller reads as a granted permission.
ScriptOutcome answered() { return ScriptOutcome{platform::EventDescriptor::string("Finder"), std::nullopt}; }

class SystemAccessWindowControllerTest : public ::testing::Test {
protected:
    // Only the window's own texts are translated. Row texts stay as their keys.
    SystemAccessWindowControllerTest() {
        platform.mainBundle().setLocalizedString("perm.window.intro", kIntro);
        platform.mainBundle().setLocalizedString("perm.window.title", "System Access");
        platform.mainBundle().setLocalizedString("perm.button.close", "Close");
    }

    // A later answer for the same probe replaces the earlier one, which lets a test refuse and
    // then grant.
    void refuse(const std::string& probe) { platform.scripts().answer(probe, refusal()); }
    void grant(const std::string& probe) { platform.scripts().answer(probe, answered()); }
    // Shows the window and lets the became-active refresh that showing it
    // brings run too, so each test starts from a settled window.
    void showSettled() {
        controller->showWindow();
        // Showing the window activates the app. The became-active refresh that follows is queued
        // on the main queue, so it runs only when the clock drains.
        platform.clock().drain();
    }
    // Counts every probe since the platform was made, so tests compare against a count taken
    // earlier.
    size_t probesSent() const { return platform.scripts().executed().size(); }
    std::optional<platform::Value> flag() { return platform.standardUserDefaults().object(kFlagKey); }
    PermissionRowView& row(size_t index) { return *controller->rowViews.at(index); }
    // Only the close button is a Button directly under the content view. The request buttons sit
    // inside the rows, so the first Button found is the close button.
    std::shared_ptr<platform::Button> closeButton() {
        for (const auto& view : controller->window->contentView()->subviews())
            if (auto button = std::dynamic_pointer_cast<platform::Button>(view)) return button;
        return nullptr;
    }

    // Declared before the controller, the platform is built first and destroyed last.
    headless::HeadlessPlatform platform;
    // Held in a shared_ptr because the request buttons target this very object. Two tests reset it
    // to show that nothing keeps using it afterwards.
    std::shared_ptr<SystemAccessWindowController> controller = std::make_shared<SystemAccessWindowController>();
};

// --- at launch ---

TEST_F(SystemAccessWindowControllerTest, AtLaunchTrustedWithTheFlagOpensNothingAndSendsNoEvent) {
    // With accessibility trusted by default and the flag already true, launch skips both probes
    // and writes nothing.
    platform.standardUserDefaults().preset(kFlagKey, platform::Value(true));
    controller->showIfNeededAtLaunch();
    EXPECT_THAT(platform.windows().visibleWindows(), IsEmpty());
    EXPECT_THAT(platform.scripts().executed(), IsEmpty());
    EXPECT_THAT(platform.record().details("defaults.set"), IsEmpty());
}

// Without the flag, launch probes the Finder and then System Events. Unanswered probes end granted
// here, so no window opens and no flag is written.
TEST_F(SystemAccessWindowControllerTest, AtLaunchTrustedWithEverythingGrantedOpensNothing) {
    controller->showIfNeededAtLaunch();
    EXPECT_THAT(platform.windows().visibleWindows(), IsEmpty());
    EXPECT_THAT(platform.scripts().executed(), ElementsAre(kFinderProbe, kSystemEventsProbe));
    EXPECT_THAT(platform.record().details("defaults.set"), IsEmpty());
}

TEST_F(SystemAccessWindowControllerTest, AtLaunchWithoutAccessibilityTheWindowOpens) {
    // Missing accessibility outweighs a stored true flag. The window opens with row 0 red and the
    // flag rewritten as false.
    platform.standardUserDefaults().preset(kFlagKey, platform::Value(true));
    platform.accessibilityTrust().setTrusted(false);
    controller->showIfNeededAtLaunch();
    ASSERT_THAT(platform.windows().visibleWindows(), ElementsAre(controller->window));
    EXPECT_EQ(row(0).statusDot->backgroundColor(), ColorRole::systemRed);
    EXPECT_EQ(flag(), platform::Value(false));
}

// --- the window as built ---

// An intro measuring 40.2 points takes 41; the content is 41 + 284 high.
TEST_F(SystemAccessWindowControllerTest, TheWindowIsAsHighAsTheMeasuredIntroNeeds) {
    // The 40.2 measured height is rounded up to 41. The content becomes 620 × (41 + 284) = 325.
    // The intro sits at y 268, so its top at 309 leaves 16 points above it.
    platform.windows().setTextHeight(kIntro, 40.2);
    platform.accessibilityTrust().setTrusted(false);
    controller->showWindow();

    auto& window = *controller->window;
    EXPECT_EQ(window.contentRect().size, (platform::Size{620, 325}));
    EXPECT_EQ(window.title(), "System Access");
    EXPECT_EQ(window.styleMask(), platform::WindowStyleMask::titled | platform::WindowStyleMask::closable);
    EXPECT_TRUE(window.isCentered());
    EXPECT_EQ(platform.windows().keyWindow(), controller->window);
    // The app is brought forward ahead of other apps when the window is shown.
    EXPECT_THAT(platform.record().details("activate"), ElementsAre("ignoringOtherApps=true"));

    const auto& views = window.contentView()->subviews();
    ASSERT_EQ(views.size(), 5u);
    auto intro = std::dynamic_pointer_cast<platform::TextField>(views[0]);
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->stringValue(), kIntro);
    EXPECT_EQ(intro->frame(), Rect::make(20, 268, 580, 41));
    EXPECT_EQ(intro->lineBreakMode(), platform::LineBreakMode::wordWrapping);
    EXPECT_EQ(intro->font(), platform::Font::systemFont(12));
}

TEST_F(SystemAccessWindowControllerTest, RowsFollowTheIntroInCheckingOrderAndTheCloseButtonPressesOnReturn) {
    platform.windows().setTextHeight(kIntro, 40.2);
    platform.accessibilityTrust().setTrusted(false);
    controller->showWindow();

    const auto& views = controller->window->contentView()->subviews();
    ASSERT_EQ(controller->rowViews.size(), 3u);
    // Rows step down by 70, a 64-point row plus a 6-point gap. The first row's top at 256 sits 12
    // below the intro's bottom at 268. The close button (y 14, height 28, x 512 to 600) sits 10
    // below the last row and 20 from the right edge.
    const std::vector<double> ys = {192, 122, 52};
    for (size_t i = 0; i < 3; ++i) {
        // Content order is the intro, then the three rows, then the close button last.
        EXPECT_EQ(views[i + 1], controller->rowViews[i]);
        EXPECT_EQ(row(i).frame(), Rect::make(20, ys[i], 580, 64));
        EXPECT_EQ(row(i).kind, allConnectPermissionKinds[i]);
        EXPECT_EQ(row(i).requestButton->target(), controller);
        EXPECT_EQ(row(i).requestButton->action(), "requestAccess:");
    }
    auto close = closeButton();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(views.back(), close);
    EXPECT_EQ(close->frame(), Rect::make(512, 14, 88, 28));
    EXPECT_EQ(close->title(), "Close");
    // A key equivalent of "\r" makes Return press Close.
    EXPECT_EQ(close->keyEquivalent(), "\r");
    EXPECT_EQ(close->action(), "closeWindow");
}

// With only the Finder refused, the probes run Finder, then System Events for the rows, then
// Finder again for the flag check, which stops at the refusal.
TEST_F(SystemAccessWindowControllerTest, EveryRowIsCheckedAndShowsItsOwnState) {
    refuse(kFinderProbe);
    controller->showWindow();

    EXPECT_EQ(row(0).statusDot->backgroundColor(), ColorRole::systemGreen);
    EXPECT_FALSE(row(0).requestButton->isEnabled());
    EXPECT_EQ(row(1).statusDot->backgroundColor(), ColorRole::systemRed);
    EXPECT_TRUE(row(1).requestButton->isEnabled());
    // System Events is checked for its row although the Finder refused.
    EXPECT_EQ(row(2).statusDot->backgroundColor(), ColorRole::systemGreen);
    EXPECT_THAT(platform.scripts().executed(), ElementsAre(kFinderProbe, kSystemEventsProbe, kFinderProbe));
    EXPECT_EQ(flag(), platform::Value(false));
    EXPECT_TRUE(controller->window->isVisible());
}

// Opened (from the menu) with everything granted, the window stays to show
// it; the flag is stored by the refresh.
TEST_F(SystemAccessWindowControllerTest, OpenedWithEverythingGrantedTheWindowStaysAndShowsEveryRowGranted) {
    showSettled();
    EXPECT_THAT(platform.windows().visibleWindows(), ElementsAre(controller->window));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(row(i).statusDot->backgroundColor(), ColorRole::systemGreen);
        EXPECT_FALSE(row(i).requestButton->isEnabled());
    }
    EXPECT_EQ(flag(), platform::Value(true));

    // A permission revoked meanwhile shows red; granted again, the window
    // has done its work and closes.
    platform.application().setActive(false);
    // The app has to go inactive and then active again for a became-active refresh to happen.
    refuse(kFinderProbe);
    platform.application().setActive(true);
    platform.clock().drain();
    EXPECT_EQ(row(1).statusDot->backgroundColor(), ColorRole::systemRed);
    platform.application().setActive(false);
    grant(kFinderProbe);
    platform.application().setActive(true);
    platform.clock().drain();
    // Once every row is granted again, the refresh closes the window and stores true.
    EXPECT_FALSE(controller->window->isVisible());
    EXPECT_EQ(flag(), platform::Value(true));
}

// A second show of a visible window keeps the same window and rows. It orders the window front a
// second time and probes again.
TEST_F(SystemAccessWindowControllerTest, ShowingAVisibleWindowRefreshesItAndBringsItForwardWithoutABuild) {
    refuse(kSystemEventsProbe);
    showSettled();
    auto first = controller->window;
    auto firstRow = controller->rowViews[0];
    const size_t before = probesSent();

    controller->showWindow();

    EXPECT_EQ(controller->window, first);
    EXPECT_EQ(controller->rowViews[0], firstRow);
    EXPECT_EQ(platform.windows().orderFrontCount(*first), 2);
    EXPECT_GT(probesSent(), before);
}

// --- requests ---

TEST_F(SystemAccessWindowControllerTest, ARequestAsksForItsRowsPermissionAndChecksAgainHalfASecondLater) {
    refuse(kFinderProbe);
    showSettled();
    const size_t before = probesSent();

    // A Finder request sends just its own probe. It never raises the accessibility prompt.
    ASSERT_TRUE(platform.windows().click(*row(1).requestButton));
    EXPECT_EQ(probesSent(), before + 1);
    EXPECT_EQ(platform.scripts().executed().back(), kFinderProbe);
    EXPECT_EQ(platform.accessibilityTrust().promptCount(), 0u);

    // The user allows it in the system's prompt.
    grant(kFinderProbe);
    // At 0.49 seconds nothing has been re-checked. The re-check fires at exactly 0.5, turns the
    // row green, finds all granted, closes and stores true.
    platform.clock().advance(0.49);
    EXPECT_EQ(probesSent(), before + 1);
    EXPECT_TRUE(row(1).requestButton->isEnabled());

    platform.clock().advance(0.01);
    EXPECT_EQ(row(1).statusDot->backgroundColor(), ColorRole::systemGreen);
    EXPECT_FALSE(controller->window->isVisible());
    EXPECT_EQ(flag(), platform::Value(true));
}

TEST_F(SystemAccessWindowControllerTest, TheAccessibilityRequestShowsTheSystemPromptAndARefusalStaysRed) {
    platform.accessibilityTrust().setTrusted(false);
    showSettled();

    // The accessibility row asks through the trust prompt instead of a script. If trust is still
    // missing 0.5 seconds later, the row stays red with its button enabled.
    platform.windows().click(*row(0).requestButton);
    EXPECT_EQ(platform.accessibilityTrust().promptCount(), 1u);
    platform.clock().advance(0.5);
    EXPECT_EQ(row(0).statusDot->backgroundColor(), ColorRole::systemRed);
    EXPECT_TRUE(row(0).requestButton->isEnabled());
    EXPECT_TRUE(controller->window->isVisible());
}

TEST_F(SystemAccessWindowControllerTest, ARequestFromAButtonOfNoRowDoesNothing) {
    refuse(kFinderProbe);
    showSettled();
    const size_t before = probesSent();
    // The action matches, but the sender belongs to no row, so no probe runs, either at once or
    // after the delay.
    auto stranger = platform::Button::buttonWithTitle("Other", controller, "requestAccess:");
    controller->performAction("requestAccess:", stranger.get());
    platform.clock().advance(1);
    EXPECT_EQ(probesSent(), before);
}

TEST_F(SystemAccessWindowControllerTest, TheDelayedCheckDoesNothingOnceTheControllerIsGone) {
    refuse(kFinderProbe);
    showSettled();
    platform.windows().click(*row(1).requestButton);
    const size_t before = probesSent();
    auto window = controller->window;
    // The window is kept alive here, so only the controller is gone when the delayed check comes
    // due, and that check sends nothing.
    controller.reset();
    platform.clock().advance(1);
    EXPECT_EQ(probesSent(), before);
}

// --- becoming active ---

TEST_F(SystemAccessWindowControllerTest, SwitchingBackToTheUtilityRefreshesTheRowsAndClosesWhenAllAreGranted) {
    refuse(kSystemEventsProbe);
    showSettled();
    EXPECT_EQ(row(2).statusDot->backgroundColor(), ColorRole::systemRed);

    // The user grants it in the system settings and comes back.
    platform.application().setActive(false);
    grant(kSystemEventsProbe);
    platform.application().setActive(true);
    // Becoming active alone changes nothing yet. The refresh arrives through the main queue.
    EXPECT_EQ(row(2).statusDot->backgroundColor(), ColorRole::systemRed);  // told through the main queue
    platform.clock().drain();

    EXPECT_EQ(row(2).statusDot->backgroundColor(), ColorRole::systemGreen);
    EXPECT_FALSE(row(2).requestButton->isEnabled());
    EXPECT_FALSE(controller->window->isVisible());
    EXPECT_EQ(flag(), platform::Value(true));
}

// The registration is made once and outlives the window: a rebuilt window
// is refreshed once per activation, and a closed one still writes the flag.
TEST_F(SystemAccessWindowControllerTest, TheBecameActiveRegistrationIsMadeOnceAndStaysWhileClosed) {
    refuse(kFinderProbe);
    showSettled();
    controller->closeWindow();
    // The window is closed and rebuilt before the activation below. Exactly three probes for that
    // single activation show the refresh runs once, not once per build.
    showSettled();
    const auto rebuilt = controller->window;

    platform.application().setActive(false);
    const size_t before = probesSent();
    platform.application().setActive(true);
    platform.clock().drain();
    // One refresh: the Finder and System Events for the rows, then the
    // Finder again for the flag, which stops at its refusal.
    EXPECT_EQ(probesSent(), before + 3);

    // With the window closed, an activation still re-checks and writes true. It does not reopen
    // the window.
    controller->closeWindow();
    platform.application().setActive(false);
    grant(kFinderProbe);
    platform.application().setActive(true);
    platform.clock().drain();
    EXPECT_EQ(flag(), platform::Value(true));
    EXPECT_FALSE(rebuilt->isVisible());
}

TEST_F(SystemAccessWindowControllerTest, AGoneControllerHearsNoMoreActivations) {
    refuse(kFinderProbe);
    showSettled();
    auto window = controller->window;
    controller.reset();
    platform.application().setActive(false);
    const size_t before = probesSent();
    // After the controller is released, activation sends no probes.
    platform.application().setActive(true);
    platform.clock().drain();
    EXPECT_EQ(probesSent(), before);
}

// --- closing ---

TEST_F(SystemAccessWindowControllerTest, EveryWayOfClosingStoresTheFlag) {
    refuse(kFinderProbe);
    showSettled();
    const auto writes = platform.record().details("defaults.set").size();
    // Both the Close button and the title-bar close control add exactly one defaults write. With
    // the Finder refused, the flag written is false.
    ASSERT_TRUE(platform.windows().click(*closeButton()));
    EXPECT_FALSE(controller->window->isVisible());
    EXPECT_EQ(platform.record().details("defaults.set").size(), writes + 1);

    showSettled();
    const auto writesAgain = platform.record().details("defaults.set").size();
    ASSERT_TRUE(platform.windows().clickCloseControl(*controller->window));
    EXPECT_EQ(platform.record().details("defaults.set").size(), writesAgain + 1);
    EXPECT_EQ(flag(), platform::Value(false));
}

TEST_F(SystemAccessWindowControllerTest, OpeningAgainAfterClosingBuildsANewWindowWithNewRows) {
    refuse(kFinderProbe);
    showSettled();
    auto first = controller->window;
    auto firstRow = controller->rowViews[0];
    controller->closeWindow();

    // Showing after a close builds a fresh window and three fresh rows. Only that new window is
    // visible.
    showSettled();
    EXPECT_NE(controller->window, first);
    EXPECT_NE(controller->rowViews[0], firstRow);
    EXPECT_EQ(controller->rowViews.size(), 3u);
    EXPECT_THAT(platform.windows().visibleWindows(), ElementsAre(controller->window));
}

}  // namespace
}  // namespace lanterra
