// Connect to Server and the system access item of the status menu.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "permissions/SystemAccessWindowController.h"

namespace lanterra {
namespace {

using apptest::itemTitled;
using apptest::LaunchedAppTest;
using platform::ScriptErrorInfo;
using platform::ScriptOutcome;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The connect script brings Finder to the front, waits 0.15 seconds, then sends Command-K through
// System Events. Tests compare executed sources with this exact text, so any edit changes what
// connectScriptsRun finds and breaks the length check below.
const std::string kConnectScript =
    "tell application \"Finder\" to activate\ndelay 0.15\n"
    "tell application \"System Events\" to keystroke \"k\" using command down";
// This probe and the next run before the connect script; giving either one a failure answer makes
// that permission count as missing.
const std::string kFinderProbe = "tell application \"Finder\" to return name";
const std::string kSystemEventsProbe = "tell application \"System Events\" to return name";
// User-defaults key for the flag that records every permission as granted; the fixture sets it to
// true before launch.
const std::string kFlagKey = "ConnectPermissionsAllGranted";

// Builds an outcome with no result and an error holding the given number and message, so a probe
// or the keystroke script fails.
ScriptOutcome failure(long number, std::string message) {
    ScriptErrorInfo error;
    error.errorNumber = number;
    error.message = std::move(message);
    return ScriptOutcome{std::nullopt, error};
}

class ConnectToServerTest : public LaunchedAppTest {
protected:
    ConnectToServerTest() {
        // Everything was seen granted before: the launch check sends no event.
        platform.standardUserDefaults().preset(kFlagKey, platform::Value(true));
        launch();
        // Runs every timer that launch queued, so each test starts with nothing pending.
        platform.clock().drain();
    }
    // Opens a fresh status menu and chooses the item whose title matches exactly.
    void chooseConnect() { platform.menus().choose(*itemTitled(openStatusMenu(), "サーバへ接続…")); }
    // Keeps only exact runs of the connect script and drops the two probes.
    std::vector<std::string> connectScriptsRun() const {
        std::vector<std::string> runs;
        for (const auto& source : platform.scripts().executed())
            if (source == kConnectScript) runs.push_back(source);
        return runs;
    }
    // Returns an empty optional when the key was never written.
    std::optional<platform::Value> flag() { return platform.standardUserDefaults().object(kFlagKey); }
};

TEST_F(ConnectToServerTest, TheScriptIsTheFinderInFrontThenCommandKThroughSystemEvents) {
    // Pins the script at 117 characters, so an accidental edit to its text fails here first.
    EXPECT_EQ(kConnectScript.size(), 117u);
    chooseConnect();

    // The flag is already true, so nothing is written to defaults, no window opens and nothing is
    // logged.
    EXPECT_THAT(platform.scripts().executed(), ElementsAre(kFinderProbe, kSystemEventsProbe, kConnectScript));
    EXPECT_THAT(platform.windows().visibleWindows(), IsEmpty());
    EXPECT_THAT(platform.processLog().lines(), IsEmpty());
    EXPECT_THAT(platform.record().details("defaults.set"), IsEmpty());
}

// Each of the three rows below denies exactly one permission, and its name becomes the test-name
// suffix.
struct MissingCase {
    std::string name;
    bool trusted;
    bool finderRefuses;
    bool systemEventsRefuses;
};

class MissingPermissionTest : public ConnectToServerTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingPermissionTest, OpensTheSystemAccessWindowAndSendsNoKeystroke) {
    platform.accessibilityTrust().setTrusted(GetParam().trusted);
    if (GetParam().finderRefuses) platform.scripts().answer(kFinderProbe, failure(-1743, "Not authorised."));
    if (GetParam().systemEventsRefuses) platform.scripts().answer(kSystemEventsProbe, failure(-1743, "Not authorised."));

    chooseConnect();

    EXPECT_THAT(connectScriptsRun(), IsEmpty());
    // A missing permission shows only the system access window, and no keystroke is sent.
    EXPECT_THAT(platform.windows().visibleWindows(), ElementsAre(delegate->systemAccessController->window));
    EXPECT_THAT(platform.processLog().lines(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Permissions, MissingPermissionTest,
                         ::testing::Values(MissingCase{"Accessibility", false, false, false},
                                           MissingCase{"Finder", true, true, false},
                                           MissingCase{"SystemEvents", true, false, true}),
                         [](const auto& row) { return row.param.name; });

// Records each value written to the user defaults, in order.
class RecordingDefaults final : public platform::UserDefaults {
public:
    // Reads go straight to the wrapped store. Writes are recorded, then forwarded, so the wrapped
    // store still ends with the latest value.
    explicit RecordingDefaults(platform::UserDefaults& inner) : inner_(inner) {}
    std::optional<platform::Value> object(const std::string& key) const override { return inner_.object(key); }
    void setObject(const std::string& key, platform::Value value) override {
        written.push_back(value);
        inner_.setObject(key, std::move(value));
    }
    std::vector<platform::Value> written;

private:
    // Held by reference, so the wrapped store must outlive this object.
    platform::UserDefaults& inner_;
};

// The keystroke fails although every probe passed: the failure is logged
// and the flag turned false; the window then opens and, finding everything
// granted, stores true and shows every row granted.
TEST_F(ConnectToServerTest, AFailedScriptIsLoggedTurnsTheFlagFalseAndOpensTheWindow) {
    RecordingDefaults defaults(platform.standardUserDefaults());
    // Sends the app's user-defaults calls to the recorder, which stays in scope while
    // chooseConnect runs.
    headless::OverridingPlatform recording(platform);
    recording.userDefaultsOverride = &defaults;
    // Of the three sources, only the connect script contains "keystroke", so both probes still
    // pass.
    platform.scripts().answer("keystroke", failure(-1719, "System Events got an error: Lanterra is not allowed assistive access."));

    chooseConnect();

    // The logged line includes the error's message and number, taken from the failure answer.
    EXPECT_THAT(platform.processLog().lines(),
                ElementsAre("Lanterra AppleScript error: {NSAppleScriptErrorMessage = \"System Events got an "
                            "error: Lanterra is not allowed assistive access.\"; NSAppleScriptErrorNumber = -1719;}"));
    // The failed keystroke writes false, then the window's own check finds everything granted and
    // writes true.
    EXPECT_THAT(defaults.written, ElementsAre(platform::Value(false), platform::Value(true)));
    EXPECT_THAT(platform.windows().visibleWindows(), ElementsAre(delegate->systemAccessController->window));
}

TEST_F(ConnectToServerTest, WithoutAScriptObjectNothingHappens) {
    // With the connect script refused, choosing the item must run nothing, log nothing and open no
    // window.
    platform.scripts().refuse("keystroke");
    chooseConnect();
    EXPECT_THAT(connectScriptsRun(), IsEmpty());
    EXPECT_THAT(platform.processLog().lines(), IsEmpty());
    EXPECT_THAT(platform.windows().visibleWindows(), IsEmpty());
}

TEST_F(ConnectToServerTest, TheSystemAccessItemShowsTheWindow) {
    // Access is untrusted here, yet the item opens the window directly and never runs the connect
    // script.
    platform.accessibilityTrust().setTrusted(false);
    platform.menus().choose(*itemTitled(openStatusMenu(), "menu.system_access"));
    EXPECT_THAT(platform.windows().visibleWindows(), ElementsAre(delegate->systemAccessController->window));
    EXPECT_THAT(connectScriptsRun(), IsEmpty());
}

}  // namespace
}  // namespace lanterra
