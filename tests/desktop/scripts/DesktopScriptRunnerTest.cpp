// The desktop's script interpreter: which texts it runs and what they do,
// which it refuses and with which error number. A script's pauses go to a
// recording timer that the test fires, so no test here sleeps.

#include "platform/desktop/scripts/DesktopScriptRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "support/TemporaryDirectory.h"
#include "support/contracts/ScriptRunnerContract.h"

namespace lanterra::desktop {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The three lines measure 38, 11 and 68 characters, which gives the 117 checked below. The length
// pins the exact text.
const std::string kConnectToServer =
    "tell application \"Finder\" to activate\n"
    "delay 0.15\n"
    "tell application \"System Events\" to keystroke \"k\" using command down";

// The name of a table row in the test's name.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& row) {
    return row.param.name;
}

// A timer that runs what it is given when the test fires it, keeping the
// time it was asked to wait.
struct RecordingTimer {
    // seconds holds the absolute due time, that is the timer's now when scheduled plus the pause
    // asked for.
    struct Pending {
        double seconds;
        ScriptEnvironment::Action action;
    };
    std::vector<Pending> pending;
    double now = 0;

    ScriptEnvironment::Later later() {
        // The callback captures this, so the timer must outlive every runner that was given it.
        return [this](double seconds, ScriptEnvironment::Action action) {
            pending.push_back({now + seconds, std::move(action)});
        };
    }
    void fireAll() {
        // stable_sort keeps actions with the same due time in the order they were scheduled.
        std::stable_sort(pending.begin(), pending.end(),
                         [](const Pending& a, const Pending& b) { return a.seconds < b.seconds; });
        // Pending is swapped for an empty list before any action runs. Actions scheduled while
        // firing land in the new list and wait for the next fireAll. now is set to each due time
        // first, so those new actions are timed from it.
        for (auto& due : std::exchange(pending, {})) {
            now = due.seconds;
            due.action();
        }
    }
};

// A runner whose Connect to Server requests are recorded with the time,
// after the start of the run, at which each was made.
struct RecordingRunner {
    RecordingRunner() {
        // Each request is stamped with the timer's current time. It is 0 during the run itself and
        // the due time while a pending action fires.
        runner.setConnectToServerHandler([this] { connectRequests.push_back(timer.now); });
    }
    // Runs `source`, then lets every pause it asked for pass.
    platform::ScriptOutcome run(const std::string& source) {
        // The run returns first and the pauses are let pass afterwards. A request made during the
        // run itself would still be recorded at time 0.
        auto outcome = runner.make(source)->executeAndReturnError();
        timer.fireAll();
        return outcome;
    }
    RecordingTimer timer;
    std::vector<double> connectRequests;
    // Declared last, so it is built after the timer whose later() it takes and destroyed before
    // it.
    DesktopScriptRunner runner{timer.later()};
};

TEST(DesktopScriptRunnerTest, TheConnectToServerScriptReturnsAtOnceAndAsksForTheDialogAfterItsPause) {
    EXPECT_EQ(kConnectToServer.size(), 117u);
    RecordingRunner recording;
    const auto outcome = recording.runner.make(kConnectToServer)->executeAndReturnError();
    EXPECT_FALSE(outcome.error.has_value());
    // The run did not wait: the request is due 0.15 s later, on the timer.
    EXPECT_THAT(recording.connectRequests, IsEmpty());
    recording.timer.fireAll();
    // The request is timed from the start of the run, 0 + 0.15.
    EXPECT_EQ(recording.connectRequests, std::vector<double>{0.15});
}

// --- accepted scripts ---

struct AcceptedCase {
    std::string name;
    std::string source;
    // Compared with the result's stringValue, so a row holding nothing expects no string at all.
    std::optional<std::string> returned;  // nothing: a null descriptor
    // When, after the run started, each Connect to Server request is made.
    std::vector<double> connectRequests;
};

// gtest prints the row's name in failure messages instead of dumping the struct's bytes.
void PrintTo(const AcceptedCase& row, std::ostream* out) { *out << row.name; }

class AcceptedScriptTest : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedScriptTest, RunsAndDoesWhatTheTextSays) {
    const auto& accepted = GetParam();
    RecordingRunner recording;
    const auto outcome = recording.run(accepted.source);
    // The streamed description is evaluated only when the assertion fails, which is exactly when
    // error holds a value.
    ASSERT_FALSE(outcome.error.has_value()) << outcome.error->description();
    ASSERT_TRUE(outcome.result.has_value());
    EXPECT_EQ(outcome.result->stringValue(), accepted.returned);
    // The recorded times are compared in order. An empty list means the text asked for no Connect
    // to Server at all.
    EXPECT_THAT(recording.connectRequests, ElementsAreArray(accepted.connectRequests));
}

const std::string kActivateFinder = "tell application \"Finder\" to activate\n";
// Finder in front, then Command-K through System Events: the only pair of lines that makes a
// Connect to Server request.
const std::string kShortcut =
    kActivateFinder + "tell application \"System Events\" to keystroke \"k\" using command down\n";

// Rows with {0.0} make the request with no pause before it, so it is stamped at the run's start.
// Rows with {} make none: only a lower-case k with command down alone, after the Finder was
// activated, counts. Pauses add up to at most one second per run. In PausesShareOneSecondPerRun
// the first 0.75 is taken whole, the second gets the remaining 0.25 and ends at 1.0, and the third
// gets nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, AcceptedScriptTest,
    ::testing::Values(
        AcceptedCase{"FinderProbe", "tell application \"Finder\" to return name", "Finder", {}},
        AcceptedCase{"SystemEventsProbe", "tell application \"System Events\" to return name", "System Events", {}},
        AcceptedCase{"EmptyText", "", std::nullopt, {}},
        AcceptedCase{"OnlyLineEnds", "\n\r\n\r", std::nullopt, {}},
        AcceptedCase{"TrailingSpacesAndTabs", "tell application \"Finder\" to return name  \t ", "Finder", {}},
        AcceptedCase{"TrailingLineFeed", kConnectToServer + "\n", std::nullopt, {0.15}},
        AcceptedCase{"CarriageReturnLineFeeds",
                     "tell application \"Finder\" to activate\r\ndelay 0.15\r\ntell application \"System Events\" "
                     "to keystroke \"k\" using command down",
                     std::nullopt, {0.15}},
        AcceptedCase{"KeywordsAndApplicationNamesInAnyCase",
                     "TELL APPLICATION \"finder\" TO Activate\nDelay 0.15\ntell app \"SYSTEM EVENTS\" to KEYSTROKE "
                     "\"k\" USING Command Down",
                     std::nullopt, {0.15}},
        AcceptedCase{"ProbeAnswersTheApplicationsOwnName", "tell application \"system events\" to return name",
                     "System Events", {}},
        AcceptedCase{"ModifierList", kActivateFinder + "tell application \"System Events\" to keystroke \"k\" using "
                                                       "{command down}",
                     std::nullopt, {0.0}},
        AcceptedCase{"CommandShiftKIsAnotherShortcut",
                     kActivateFinder + "tell application \"System Events\" to keystroke \"k\" using {command down, "
                                       "shift down}",
                     std::nullopt, {}},
        AcceptedCase{"CapitalKIsAnotherKey",
                     kActivateFinder + "tell application \"System Events\" to keystroke \"K\" using command down",
                     std::nullopt, {}},
        AcceptedCase{"KWithoutCommand", kActivateFinder + "tell application \"System Events\" to keystroke \"k\"",
                     std::nullopt, {}},
        AcceptedCase{"KeystrokeWithoutTheFinderInFront",
                     "tell application \"System Events\" to keystroke \"k\" using command down", std::nullopt, {}},
        AcceptedCase{"SystemEventsDoesNotTakeTheFront",
                     kActivateFinder + "tell application \"System Events\" to activate\ntell application \"System "
                                       "Events\" to keystroke \"k\" using command down",
                     std::nullopt, {0.0}},
        AcceptedCase{"AnEscapedQuoteIsOneKey",
                     "tell application \"System Events\" to keystroke \"\\\"\" using {control down, option down}",
                     std::nullopt, {}},
        AcceptedCase{"AnEscapedBackslashIsOneKey", "tell application \"System Events\" to keystroke \"\\\\\"",
                     std::nullopt, {}},
        AcceptedCase{"ANonAsciiCharacterIsOneKey", "tell application \"System Events\" to keystroke \"\xC3\xA9\"",
                     std::nullopt, {}},
        AcceptedCase{"DelayOnItsOwnDoesNothing", "delay 0.5", std::nullopt, {}},
        AcceptedCase{"DelayOfAFraction", "delay 0.15\n" + kShortcut, std::nullopt, {0.15}},
        AcceptedCase{"DelayWithoutLeadingDigit", "delay .25\n" + kShortcut, std::nullopt, {0.25}},
        AcceptedCase{"DelayWithAnExponent", "delay 1E-3\n" + kShortcut, std::nullopt, {0.001}},
        AcceptedCase{"NegativeDelayPausesNothing", "delay -1\n" + kShortcut, std::nullopt, {0.0}},
        AcceptedCase{"ZeroDelayPausesNothing", "delay 0\n" + kShortcut, std::nullopt, {0.0}},
        AcceptedCase{"HugeDelayPausesOneSecondAtMost", "delay 1e9\n" + kShortcut, std::nullopt, {1.0}},
        AcceptedCase{"DelayBeyondADoublePausesOneSecondAtMost", "delay 1e999\n" + kShortcut, std::nullopt, {1.0}},
        AcceptedCase{"DelayBelowADoublePausesNothing", "delay 1e-999\n" + kShortcut, std::nullopt, {0.0}},
        AcceptedCase{"PausesShareOneSecondPerRun",
                     "delay 0.75\n" + kShortcut + "delay 0.75\n" + kShortcut + "delay 0.75\n" + kShortcut,
                     std::nullopt, {0.75, 1.0, 1.0}},
        AcceptedCase{"ReturnEndsTheRun", "tell application \"Finder\" to return name\ndelay 0.5\n" + kConnectToServer,
                     "Finder", {}}),
    caseName<AcceptedCase>);

// --- refused scripts ---

struct RefusedCase {
    std::string name;
    std::string source;
    // Either kSyntaxError or kNotRunning in the table below.
    long errorNumber;
};

void PrintTo(const RefusedCase& row, std::ostream* out) { *out << row.name; }

class RefusedScriptTest : public ::testing::TestWithParam<RefusedCase> {};

// Every refused text, including those whose only fault is on a late line, must leave no request
// pending. The timer is fired before checking, so a scheduled request would show.
TEST_P(RefusedScriptTest, FailsWithItsNumberAndRunsNothing) {
    const auto& refused = GetParam();
    RecordingRunner recording;
    const auto outcome = recording.runner.make(refused.source)->executeAndReturnError();
    EXPECT_FALSE(outcome.result.has_value());
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->errorNumber, refused.errorNumber) << outcome.error->message;
    EXPECT_FALSE(outcome.error->message.empty());
    recording.timer.fireAll();
    EXPECT_THAT(recording.connectRequests, IsEmpty());
}

// The error numbers compared with errorNumber: the first for texts that do not parse, the second
// for an application name that is not one of the two accepted.
constexpr long kSyntaxError = -2741;
constexpr long kNotRunning = -600;

// The rows with an unknown application on a later line show that names are checked for the whole
// text before its first line runs. Names must match one of the two accepted applications in full:
// an added space or an escaped character makes another name.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedScriptTest,
    ::testing::Values(
        RefusedCase{"UnknownVerb", "tell application \"Finder\" to quit", kSyntaxError},
        RefusedCase{"UnknownStatement", "beep", kSyntaxError},
        RefusedCase{"ShellCommand", "do shell script \"echo hi\"", kSyntaxError},
        RefusedCase{"KeystrokeToTheFinder", "tell application \"Finder\" to keystroke \"k\" using command down",
                    kSyntaxError},
        RefusedCase{"MissingTo", "tell application \"Finder\" activate", kSyntaxError},
        RefusedCase{"MissingApplication", "tell \"Finder\" to activate", kSyntaxError},
        RefusedCase{"WordsAfterTheCommand", "tell application \"Finder\" to activate now", kSyntaxError},
        RefusedCase{"TwoStatementsOnALine", "delay 0.1 delay 0.1", kSyntaxError},
        RefusedCase{"ReturnSomethingElse", "tell application \"Finder\" to return version", kSyntaxError},
        RefusedCase{"UnterminatedString", "tell application \"Finder to activate", kSyntaxError},
        RefusedCase{"UnknownEscape", "tell application \"Fin\\qder\" to activate", kSyntaxError},
        RefusedCase{"TypographicQuotes", "tell application \xE2\x80\x9C" "Finder\xE2\x80\x9D to activate",
                    kSyntaxError},
        RefusedCase{"NulByte", std::string("delay 0\0", 8), kSyntaxError},
        RefusedCase{"DelayWithoutNumber", "delay", kSyntaxError},
        RefusedCase{"DelayOfAWord", "delay forever", kSyntaxError},
        RefusedCase{"DelayOfAString", "delay \"1\"", kSyntaxError},
        RefusedCase{"DoubleMinus", "delay --1", kSyntaxError},
        RefusedCase{"NumberFollowedByALetter", "delay 1x", kSyntaxError},
        RefusedCase{"TwoCharacterKeystroke", "tell application \"System Events\" to keystroke \"kk\"", kSyntaxError},
        RefusedCase{"EmptyKeystroke", "tell application \"System Events\" to keystroke \"\"", kSyntaxError},
        RefusedCase{"BrokenUtf8Keystroke", "tell application \"System Events\" to keystroke \"\xC3\"", kSyntaxError},
        RefusedCase{"EmptyModifierList", "tell application \"System Events\" to keystroke \"k\" using {}",
                    kSyntaxError},
        RefusedCase{"UnclosedModifierList",
                    "tell application \"System Events\" to keystroke \"k\" using {command down", kSyntaxError},
        RefusedCase{"ModifierWithoutDown", "tell application \"System Events\" to keystroke \"k\" using command",
                    kSyntaxError},
        RefusedCase{"UnknownModifier", "tell application \"System Events\" to keystroke \"k\" using fn down",
                    kSyntaxError},
        RefusedCase{"AnErrorOnTheLastLineRunsNoEarlierLine", kConnectToServer + "\nfly away", kSyntaxError},
        RefusedCase{"UnknownApplication", "tell application \"Safari\" to activate", kNotRunning},
        RefusedCase{"EmptyApplicationName", "tell application \"\" to return name", kNotRunning},
        RefusedCase{"ApplicationNameWithAnEmbeddedQuote", "tell application \"Fin\\\"der\" to return name",
                    kNotRunning},
        RefusedCase{"ApplicationNameWithABackslash", "tell application \"Finder\\\\\" to return name", kNotRunning},
        RefusedCase{"ApplicationNameWithASpaceMore", "tell application \"Finder \" to activate", kNotRunning},
        RefusedCase{"AnUnknownApplicationLaterRunsNoEarlierLine",
                    kActivateFinder + "delay 0.15\ntell application \"Terminal\" to activate", kNotRunning}),
    caseName<RefusedCase>);

TEST(DesktopScriptRunnerTest, ErrorsDescribeThemselvesForTheLog) {
    RecordingRunner recording;
    // description() wraps the message and number in one line. The quotes inside the message are
    // escaped with backslashes.
    const auto notRunning = recording.runner.make("tell application \"Safari\" to activate")->executeAndReturnError();
    ASSERT_TRUE(notRunning.error.has_value());
    EXPECT_EQ(notRunning.error->description(),
              "{NSAppleScriptErrorMessage = \"Application \\\"Safari\\\" isn't running.\"; "
              "NSAppleScriptErrorNumber = -600;}");

    const auto syntax = recording.runner.make("tell application \"Finder\" to quit")->executeAndReturnError();
    ASSERT_TRUE(syntax.error.has_value());
    // The message names the verbs accepted after "to" and the word that was found in their place.
    EXPECT_EQ(syntax.error->message,
              "Expected \"activate\", \"return name\" or \"keystroke\" but found \"quit\".");
}

TEST(DesktopScriptRunnerTest, NothingInTheTextIsEverRunByAShell) {
    testsupport::TemporaryDirectory directory;
    const std::string marker = directory / "ran";
    RecordingRunner recording;
    // Each text tries a different way into a shell: a shell-script statement, backquotes, command
    // substitution inside an application name, and a semicolon after a statement. Every one must
    // be refused and the marker must never be created.
    for (const std::string& source :
         {"do shell script \"touch " + marker + "\"", "tell application \"Finder\" to activate\n`touch " + marker + "`",
          "tell application \"$(touch " + marker + ")\" to activate", "delay 0; touch " + marker}) {
        const auto outcome = recording.runner.make(source)->executeAndReturnError();
        EXPECT_TRUE(outcome.error.has_value()) << source;
    }
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(DesktopScriptRunnerTest, WithoutAHandlerTheShortcutDoesNothingAndSucceeds) {
    RecordingTimer timer;
    DesktopScriptRunner runner(timer.later());
    const auto outcome = runner.make(kConnectToServer)->executeAndReturnError();
    EXPECT_FALSE(outcome.error.has_value());
    // The pending request fires with no handler set and must do nothing.
    timer.fireAll();
}

TEST(DesktopScriptRunnerTest, ARequestDueAfterItsRunnerIsGoneIsDropped) {
    RecordingTimer timer;
    int connectRequests = 0;
    {
        // The runner lives only in this block while the timer outlives it, so the pause's action
        // fires after the runner is gone.
        DesktopScriptRunner runner(timer.later());
        runner.setConnectToServerHandler([&] { ++connectRequests; });
        EXPECT_FALSE(runner.make(kConnectToServer)->executeAndReturnError().error.has_value());
    }
    timer.fireAll();
    EXPECT_EQ(connectRequests, 0);
}

TEST(DesktopScriptRunnerTest, AScriptOutlivingItsRunnerFailsWithoutRunning) {
    RecordingTimer timer;
    int connectRequests = 0;
    std::unique_ptr<platform::AppleScript> script;
    {
        DesktopScriptRunner runner(timer.later());
        runner.setConnectToServerHandler([&] { ++connectRequests; });
        // The script is taken out of the block and run only after the runner that made it has been
        // destroyed. It must fail with kNotRunning and make no request.
        script = runner.make(kConnectToServer);
    }
    const auto outcome = script->executeAndReturnError();
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->errorNumber, kNotRunning);
    EXPECT_EQ(connectRequests, 0);
}

// --- the contract every script runner keeps ---

struct DesktopScriptTraits {
    class Runner {
    public:
        std::unique_ptr<platform::AppleScript> make(const std::string& source) { return recording_.runner.make(source); }
        // Both applications are always there.
        void provideApplication(const std::string& /*name*/) {}
        // Gives the contract a text that fails with the asked-for number. kNotRunning gets an
        // application that is not accepted; any other number gets a verb that does not parse,
        // which yields kSyntaxError.
        std::string failingSource(long number) {
            return number == kNotRunning ? "tell application \"Mail\" to activate"
                                         : "tell application \"Finder\" to open the pod bay doors";
        }

    private:
        // Each contract runner owns its own timer and handler, so no state is shared between
        // contract tests.
        RecordingRunner recording_;
    };
    static std::unique_ptr<Runner> makeRunner() { return std::make_unique<Runner>(); }
};

}  // namespace
}  // namespace lanterra::desktop

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, ScriptRunnerContract, desktop::DesktopScriptTraits);
}  // namespace lanterra::testsupport
