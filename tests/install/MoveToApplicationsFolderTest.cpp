// The offer to move the bundle into the Applications folder: every branch,
// from the checks that skip it to the install, the relaunch hand-off and
// the failures.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "install/MoveToApplicationsFolder.h"
#include "platform/windows/Alert.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/windows/WindowTracker.h"

namespace lanterra {
namespace {

using platform::Url;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every test starts with the bundle at kDownloaded; kInstalled is where the copy is expected to
// land.
const std::string kDownloaded = "/Users/user/Downloads/Lanterra.app";
const std::string kInstalled = "/Applications/Lanterra.app";

class MoveTest : public ::testing::Test {
protected:
    MoveTest() {
        // Each key resolves to its own name in angle brackets, so an expected text shows which
        // strings were chosen and how they were joined.
        for (const char* key : {"move.title", "move.message", "move.needs_password", "move.downloads_hint",
                                "move.button_move", "move.button_stay", "move.dont_ask", "move.error_title",
                                "move.error_message", "move.ok"})
            platform.mainBundle().setLocalizedString(key, std::string("<") + key + ">");
        // The bundle sits in a downloads folder, and a writable /Applications exists; individual
        // tests change these to reach other branches.
        platform.mainBundle().setBundlePath(kDownloaded);
        platform.files().addDirectory("/Applications");
    }
    // Queues the answer for the next alert shown, in order. In the offer, button 0 is move and
    // button 1 is stay; suppression, when set, is the state of the box.
    void answer(std::size_t button, std::optional<bool> suppression = std::nullopt) {
        platform.windows().answerNextAlert({.button = button, .suppression = suppression});
    }
    const std::vector<std::shared_ptr<platform::Alert>>& alerts() { return platform.windows().shownAlerts(); }
    // Executable paths of the launched processes, in launch order.
    std::vector<std::string> launched() {
        std::vector<std::string> programs;
        for (const auto& process : platform.processLauncher().launches()) programs.push_back(process.executablePath);
        return programs;
    }
    // The stored suppression flag, or nullopt if it was never written.
    std::optional<platform::Value> suppressFlag() {
        return platform.standardUserDefaults().object(MoveToApplicationsFolder::alertSuppressKey);
    }

    headless::HeadlessPlatform platform;
};

// --- the checks before any offer ---

struct SkipCase {
    std::string name;
    // Gives the code a reason to skip; force becomes the first argument of moveIfNecessary.
    std::function<void(headless::HeadlessPlatform&)> setUp;
    bool force;
};

class MoveSkipTest : public MoveTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(MoveSkipTest, NoOfferNoChange) {
    GetParam().setUp(platform);
    // The install handler is empty because no install is expected.
    MoveToApplicationsFolder::moveIfNecessary(GetParam().force, true, {});
    // A skip shows no alert, launches no process and does not activate the app.
    EXPECT_THAT(alerts(), IsEmpty());
    EXPECT_THAT(platform.processLauncher().launches(), IsEmpty());
    EXPECT_THAT(platform.record().details("activate"), IsEmpty());
}

// force is true only where the check must hold even when forced: the sandbox, a subfolder of
// Applications and a missing Applications folder. The dot-dot case expects the path to be resolved
// before the prefix test.
INSTANTIATE_TEST_SUITE_P(
    Checks, MoveSkipTest,
    ::testing::Values(
        SkipCase{"SandboxEvenForced",
                 [](auto& p) { p.processInfo().setEnvironmentValue("APP_SANDBOX_CONTAINER_ID", ""); }, true},
        SkipCase{"SuppressedByTheUser", [](auto& p) { p.standardUserDefaults().preset("moveToApplicationsFolderAlertSuppress", platform::Value(true)); }, false},
        SkipCase{"AlreadyInApplications", [](auto& p) { p.mainBundle().setBundlePath("/Applications/Lanterra.app"); }, false},
        SkipCase{"InASubfolderOfApplications", [](auto& p) { p.mainBundle().setBundlePath("/Applications/Utilities/Lanterra.app"); }, true},
        // A plain prefix test: "/Applications Old" counts as inside.
        SkipCase{"InAFolderWhoseNameBeginsTheSame", [](auto& p) { p.mainBundle().setBundlePath("/Applications Old/Lanterra.app"); }, false},
        SkipCase{"DotDotLeadsIntoApplications", [](auto& p) { p.mainBundle().setBundlePath("/tmp/../Applications/Lanterra.app"); }, false},
        SkipCase{"NoApplicationsFolder",
                 [](auto& p) { p.files().setStandardDirectories(platform::SearchPathDirectory::applications, {}); }, true}),
    [](const ::testing::TestParamInfo<SkipCase>& param) { return param.param.name; });

// --- the offer's texts ---

struct OfferCase {
    std::string name;
    std::string bundle;
    std::function<void(headless::HeadlessPlatform&)> setUp;
    // The expected informative text, built from the bracketed keys.
    std::string informative;
};

class MoveOfferTest : public MoveTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(MoveOfferTest, InformativeText) {
    platform.mainBundle().setBundlePath(GetParam().bundle);
    GetParam().setUp(platform);
    // Declines the offer, since only the offer's text is under test.
    answer(1);
    MoveToApplicationsFolder::moveIfNecessary(false, true, {});
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->informativeText(), GetParam().informative);
}

// Downloads adds its hint and other folders get only the base message. A need for a password
// replaces the hint with the password sentence, or the whole text with move.message_auth when that
// key exists.
INSTANTIATE_TEST_SUITE_P(
    Texts, MoveOfferTest,
    ::testing::Values(
        OfferCase{"Elsewhere", "/Users/user/Desktop/Lanterra.app", [](auto&) {}, "<move.message>"},
        OfferCase{"FromDownloads", kDownloaded, [](auto&) {}, "<move.message> <move.downloads_hint>"},
        // Administrator rights needed: no downloads hint; without an
        // "auth" text the password sentence is added to the base.
        OfferCase{"ReadOnlyFolder", kDownloaded, [](auto& p) { p.files().setWritable("/Applications", false); },
                  "<move.message> <move.needs_password>"},
        OfferCase{"ReadOnlyExistingCopy", kDownloaded,
                  [](auto& p) {
                      // The folder is writable, but the existing copy is read-only, and that alone
                      // requires the password.
                      p.files().addDirectory(kInstalled);
                      p.files().setWritable(kInstalled, false);
                  },
                  "<move.message> <move.needs_password>"},
        OfferCase{"AuthTextReplacesTheBase", kDownloaded,
                  [](auto& p) {
                      p.files().setWritable("/Applications", false);
                      p.mainBundle().setLocalizedString("move.message_auth", "<auth>");
                  },
                  "<auth>"}),
    [](const ::testing::TestParamInfo<OfferCase>& param) { return param.param.name; });

TEST_F(MoveTest, TheOfferActivatesTheAppAndHasTwoButtonsAndTheBoxUnlessForced) {
    answer(1);
    MoveToApplicationsFolder::moveIfNecessary(false, true, {});
    ASSERT_EQ(alerts().size(), 1u);
    const auto& offer = *alerts()[0];
    EXPECT_EQ(offer.messageText(), "<move.title>");
    ASSERT_EQ(offer.buttons().size(), 2u);
    EXPECT_EQ(offer.buttons()[0]->title(), "<move.button_move>");
    EXPECT_EQ(offer.buttons()[1]->title(), "<move.button_stay>");
    EXPECT_TRUE(offer.showsSuppressionButton());
    EXPECT_EQ(offer.suppressionButton()->title(), "<move.dont_ask>");
    // The first offer activates the app, passing ignoringOtherApps=true.
    EXPECT_THAT(platform.record().details("activate"), ElementsAre("ignoringOtherApps=true"));

    // Forced: the stored flag is not read, and no box is offered.
    platform.standardUserDefaults().preset(MoveToApplicationsFolder::alertSuppressKey, platform::Value(true));
    answer(1);
    // Forced, and with the stored flag true, the offer still appears, only without the box.
    MoveToApplicationsFolder::moveIfNecessary(true, true, {});
    ASSERT_EQ(alerts().size(), 2u);
    EXPECT_FALSE(alerts()[1]->showsSuppressionButton());
    // Already active the second time: not activated again.
    EXPECT_EQ(platform.record().details("activate").size(), 1u);
}

struct DeclineCase {
    std::string name;
    // button is the answer given, ticked is the state of the box, and stored says whether the flag
    // must end up true.
    std::size_t button;
    std::optional<bool> ticked;
    bool stored;
};

class MoveDeclineTest : public MoveTest, public ::testing::WithParamInterface<DeclineCase> {};

TEST_P(MoveDeclineTest, OnlyDecliningWithTheBoxTickedStoresTheFlag) {
    // Accepting fails here, so nothing else happens either way.
    platform.processLauncher().setLaunchFailureFor("/usr/bin/ditto", platform::Error{"NSPOSIXErrorDomain", 2, "gone", {}});
    answer(GetParam().button, GetParam().ticked);
    answer(0);  // the error alert, if any
    MoveToApplicationsFolder::moveIfNecessary(false, true, {});
    // Only a decline with the box ticked writes true; the other answers write nothing at all, not
    // even false.
    if (GetParam().stored) {
        EXPECT_EQ(suppressFlag(), platform::Value(true));
    } else {
        EXPECT_EQ(suppressFlag(), std::nullopt);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, MoveDeclineTest,
                         ::testing::Values(DeclineCase{"DeclineTicked", 1, true, true},
                                           DeclineCase{"DeclineUnticked", 1, false, false},
                                           DeclineCase{"AcceptTicked", 0, true, false}),
                         [](const ::testing::TestParamInfo<DeclineCase>& param) { return param.param.name; });

// --- installing ---

TEST_F(MoveTest, AcceptingCopiesCallsTheHandlerStripsQuarantineRelaunchesAndTerminates) {
    // A fixed process id, so the expected shell command below can name it.
    platform.processInfo().setProcessIdentifier(812);
    std::vector<Url> installed;
    answer(0);
    // The handler receives the installed bundle as a directory file URL.
    MoveToApplicationsFolder::moveIfNecessary(false, true, [&](const Url& url) { installed.push_back(url); });

    EXPECT_THAT(installed, ElementsAre(Url::fileUrl(kInstalled, true)));
    const auto& processes = platform.processLauncher().launches();
    // Three launches in order: ditto copies without resource forks, xattr strips the quarantine
    // attribute recursively, then a shell hands off the relaunch.
    ASSERT_EQ(processes.size(), 3u);
    EXPECT_EQ(processes[0].executablePath, "/usr/bin/ditto");
    EXPECT_THAT(processes[0].arguments, ElementsAre("--norsrc", kDownloaded, kInstalled));
    EXPECT_EQ(processes[1].executablePath, "/usr/bin/xattr");
    EXPECT_THAT(processes[1].arguments, ElementsAre("-dr", "com.apple.quarantine", kInstalled));
    EXPECT_EQ(processes[2].executablePath, "/bin/sh");
    // The background shell polls kill -0 on pid 812 every 0.1 s until the process is gone. It then
    // deletes the downloaded copy through osascript, falling back to rm -rf, and opens the
    // installed copy.
    EXPECT_THAT(processes[2].arguments,
                ElementsAre("-c", "(while /bin/kill -0 812 2>/dev/null; do /bin/sleep 0.1; done; /usr/bin/osascript -e "
                                  "'tell application \"Finder\" to delete POSIX file "
                                  "\"/Users/user/Downloads/Lanterra.app\"' 2>/dev/null || /bin/rm -rf "
                                  "'/Users/user/Downloads/Lanterra.app'; /usr/bin/open '/Applications/Lanterra.app') &"));
    // The termination comes through the main queue.
    EXPECT_THAT(platform.application().terminationRequests(), IsEmpty());
    // Draining the main queue runs the termination request without moving time.
    platform.clock().drain();
    EXPECT_EQ(platform.application().terminationRequests().size(), 1u);
}

TEST_F(MoveTest, AnExistingCopyGoesToTheTrashUnlessItRunsThenItIsOpenedAndThisOneStays) {
    // A copy already at the destination that is not running goes to the trash before ditto runs.
    platform.files().addDirectory(kInstalled);
    answer(0);
    MoveToApplicationsFolder::moveIfNecessary(false, true, {});
    EXPECT_THAT(platform.record().details("trash"), ElementsAre(kInstalled));
    EXPECT_THAT(launched(), ElementsAre("/usr/bin/ditto", "/usr/bin/xattr", "/bin/sh"));

    // The checks below read again's state, so the call is expected to act on this newest platform.
    headless::HeadlessPlatform again;
    again.mainBundle().setBundlePath(kDownloaded);
    again.files().addDirectory(kInstalled);
    // One running app's URL contains a /./ segment and another has no URL, yet the installed copy
    // must still be recognized as running.
    again.workspace().setRunningApplications({{Url::fileUrl("/Applications/./Lanterra.app", true)}, {std::nullopt}});
    again.windows().answerNextAlert({.button = 0});
    MoveToApplicationsFolder::moveIfNecessary(false, true, {});
    // The running copy is opened instead, nothing is launched, and this process is not terminated.
    EXPECT_THAT(again.workspace().openedUrls(), ElementsAre(Url::fileUrl(kInstalled, true)));
    EXPECT_THAT(again.processLauncher().launches(), IsEmpty());
    again.clock().drain();
    EXPECT_THAT(again.application().terminationRequests(), IsEmpty());
}

TEST_F(MoveTest, ACopyThatCannotBeTrashedIsCopiedOver) {
    platform.files().addDirectory(kInstalled);
    // Trashing fails, yet ditto still runs and copies over the existing bundle.
    platform.files().failTrashing(platform::Error{"NSCocoaErrorDomain", 513, "no permission", {}});
    answer(0);
    MoveToApplicationsFolder::moveIfNecessary(false, true, {});
    EXPECT_THAT(launched(), ElementsAre("/usr/bin/ditto", "/usr/bin/xattr", "/bin/sh"));
}

struct CopyFailureCase {
    std::string name;
    std::function<void(headless::HeadlessPlatform&)> setUp;
};

class MoveCopyFailureTest : public MoveTest, public ::testing::WithParamInterface<CopyFailureCase> {};

TEST_P(MoveCopyFailureTest, AFailedCopyShowsTheErrorAlertWhateverTheTerminationChoice) {
    GetParam().setUp(platform);
    bool installed = false;
    // The first answer accepts the offer, and the second dismisses the error alert.
    answer(0);
    answer(0);
    MoveToApplicationsFolder::moveIfNecessary(false, true, [&](const Url&) { installed = true; });
    ASSERT_EQ(alerts().size(), 2u);
    EXPECT_EQ(alerts()[1]->messageText(), "<move.error_title>");
    EXPECT_EQ(alerts()[1]->informativeText(), "<move.error_message>");
    EXPECT_EQ(alerts()[1]->buttons().at(0)->title(), "<move.ok>");
    EXPECT_FALSE(installed);
    // Only ditto ran; neither xattr nor the relaunch shell started.
    EXPECT_THAT(launched(), ElementsAre("/usr/bin/ditto"));
    // Even after draining, no termination was requested.
    platform.clock().drain();
    EXPECT_THAT(platform.application().terminationRequests(), IsEmpty());
}

// The copy fails either through a non-zero exit status or because ditto never launches, and both
// must lead to the same error alert.
INSTANTIATE_TEST_SUITE_P(
    Failures, MoveCopyFailureTest,
    ::testing::Values(CopyFailureCase{"NonZeroStatus", [](auto& p) { p.processLauncher().setExitStatus("/usr/bin/ditto", 1); }},
                      CopyFailureCase{"NotLaunched",
                                      [](auto& p) {
                                          p.processLauncher().setLaunchFailureFor("/usr/bin/ditto",
                                                                platform::Error{"NSPOSIXErrorDomain", 2, "gone", {}});
                                      }}),
    [](const ::testing::TestParamInfo<CopyFailureCase>& param) { return param.param.name; });

TEST_F(MoveTest, WithoutMoveOkTheErrorButtonIsButtonOk) {
    // A fresh platform without the fixture's strings, so move.ok is absent and the error button
    // falls back to button.ok.
    headless::HeadlessPlatform bare;
    bare.mainBundle().setBundlePath(kDownloaded);
    bare.mainBundle().setLocalizedString("button.ok", "<button.ok>");
    bare.processLauncher().setExitStatus("/usr/bin/ditto", 1);
    bare.windows().answerNextAlert({.button = 0});
    bare.windows().answerNextAlert({.button = 0});
    MoveToApplicationsFolder::moveIfNecessary(false, true, {});
    ASSERT_EQ(bare.windows().shownAlerts().size(), 2u);
    EXPECT_EQ(bare.windows().shownAlerts()[1]->buttons().at(0)->title(), "<button.ok>");
}

TEST_F(MoveTest, XattrFailingStillRelaunchesButXattrMissingStopsThere) {
    // An xattr exit status of 1 is ignored: the shell still launches and termination is still
    // requested.
    platform.processLauncher().setExitStatus("/usr/bin/xattr", 1);
    answer(0);
    MoveToApplicationsFolder::moveIfNecessary(false, true, {});
    platform.clock().drain();
    EXPECT_THAT(launched(), ElementsAre("/usr/bin/ditto", "/usr/bin/xattr", "/bin/sh"));
    EXPECT_EQ(platform.application().terminationRequests().size(), 1u);

    headless::HeadlessPlatform noTool;
    noTool.mainBundle().setBundlePath(kDownloaded);
    // If xattr cannot be launched at all, the handler has already run, but the launches stop at
    // two (ditto and xattr) and no termination is requested.
    noTool.processLauncher().setLaunchFailureFor("/usr/bin/xattr", platform::Error{"NSPOSIXErrorDomain", 2, "gone", {}});
    bool installed = false;
    noTool.windows().answerNextAlert({.button = 0});
    MoveToApplicationsFolder::moveIfNecessary(false, true, [&](const Url&) { installed = true; });
    noTool.clock().drain();
    EXPECT_TRUE(installed);
    EXPECT_EQ(noTool.processLauncher().launches().size(), 2u);
    EXPECT_THAT(noTool.application().terminationRequests(), IsEmpty());
}

TEST_F(MoveTest, AShellThatCannotStartStillEndsTheProcess) {
    // Even when the relaunch shell cannot start, termination is still requested.
    platform.processLauncher().setLaunchFailureFor("/bin/sh", platform::Error{"NSPOSIXErrorDomain", 2, "gone", {}});
    answer(0);
    MoveToApplicationsFolder::moveIfNecessary(false, true, {});
    platform.clock().drain();
    EXPECT_EQ(platform.application().terminationRequests().size(), 1u);
}

// --- with administrator rights ---

TEST_F(MoveTest, TheAdministratorInstallQuotesEveryPathForShellAndScript) {
    // The path holds an apostrophe, double quotes, a backslash, a $ variable and backticks, and
    // each of these means something to the shell or to the script language.
    const std::string odd = "/Users/user/Desktop/it's \"a\" \\ $HOME `x`.app";
    platform.mainBundle().setBundlePath(odd);
    platform.files().setWritable("/Applications", false);
    answer(0);
    MoveToApplicationsFolder::moveIfNecessary(false, true, {});
    ASSERT_EQ(platform.scripts().executed().size(), 1u);
    // Each path is wrapped in single quotes, and an embedded apostrophe becomes '\''. The rm -rf
    // of the destination is joined with &&, so ditto runs only if rm succeeded.
    const std::string shell = "rm -rf '/Applications/it'\\''s \"a\" \\ $HOME `x`.app' && /usr/bin/ditto --norsrc "
                              "'/Users/user/Desktop/it'\\''s \"a\" \\ $HOME `x`.app' "
                              "'/Applications/it'\\''s \"a\" \\ $HOME `x`.app'";
    // Script-string escaping puts a backslash before every backslash and double quote, so the
    // shell text survives inside the quotes of do shell script.
    std::string escaped;
    for (char c : shell) {
        if (c == '\\' || c == '"') escaped += '\\';
        escaped += c;
    }
    EXPECT_EQ(platform.scripts().executed()[0], "do shell script \"" + escaped + "\" with administrator privileges");
    // Succeeded: the copy is there, and the hand-off follows; the source's
    // script form keeps its quotes escaped inside the shell's quotes.
    EXPECT_THAT(launched(), ElementsAre("/usr/bin/xattr", "/bin/sh"));
    // Argument 1 is the script after -c. Inside it, the delete command's string escapes the quotes
    // and backslash, while the apostrophe keeps the shell's '\'' form.
    EXPECT_THAT(platform.processLauncher().launches()[1].arguments[1],
                ::testing::HasSubstr("delete POSIX file \"/Users/user/Desktop/it'\\''s \\\"a\\\" \\\\ $HOME `x`.app\"'"));
}

TEST_F(MoveTest, CancellingThePasswordBringsTheOfferBack) {
    platform.files().setWritable("/Applications", false);
    platform::ScriptErrorInfo cancelled;
    cancelled.errorNumber = -128;
    // Any script containing the privilege phrase gets no result and error -128.
    platform.scripts().answer("with administrator privileges", {std::nullopt, cancelled});
    answer(0);
    // The second answer goes to the offer shown again and declines it, so only one script ran.
    answer(1);
    MoveToApplicationsFolder::moveIfNecessary(false, true, {});
    EXPECT_EQ(alerts().size(), 2u);
    EXPECT_EQ(alerts()[1]->messageText(), "<move.title>");
    EXPECT_EQ(platform.scripts().executed().size(), 1u);
}

struct AuthFailureCase {
    std::string name;
    bool terminates;
};

class MoveAuthFailureTest : public MoveTest, public ::testing::WithParamInterface<AuthFailureCase> {};

TEST_P(MoveAuthFailureTest, TerminatesOrShowsTheErrorAlert) {
    platform.files().setWritable("/Applications", false);
    platform::ScriptErrorInfo denied;
    // Here the error number is not -128. The second argument then chooses between requesting
    // termination and showing the error alert.
    denied.errorNumber = -60005;
    platform.scripts().answer("with administrator privileges", {std::nullopt, denied});
    answer(0);
    answer(0);
    MoveToApplicationsFolder::moveIfNecessary(false, GetParam().terminates, {});
    EXPECT_EQ(platform.application().terminationRequests().size(), GetParam().terminates ? 1u : 0u);
    EXPECT_EQ(alerts().size(), GetParam().terminates ? 1u : 2u);
    // Either way nothing is launched, because the failed script ends the install before xattr or
    // the shell.
    EXPECT_THAT(platform.processLauncher().launches(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Choices, MoveAuthFailureTest,
                         ::testing::Values(AuthFailureCase{"Terminates", true}, AuthFailureCase{"Alerts", false}),
                         [](const ::testing::TestParamInfo<AuthFailureCase>& param) { return param.param.name; });

TEST_F(MoveTest, ABundleWithoutTheAppExtensionIsNeverInstalledWithAdministratorRights) {
    platform.mainBundle().setBundlePath("/Users/user/Desktop/Lanterra");
    platform.files().setWritable("/Applications", false);
    answer(0);
    MoveToApplicationsFolder::moveIfNecessary(false, true, {});
    // Without the .app extension no administrator script runs, yet termination is still requested.
    EXPECT_THAT(platform.scripts().executed(), IsEmpty());
    EXPECT_EQ(platform.application().terminationRequests().size(), 1u);
}

}  // namespace
}  // namespace lanterra
