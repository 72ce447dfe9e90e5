// The permission checks, their order and early stop, the requests, and the
// remembered flag: decision tables on the in-memory platform.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "permissions/ConnectPermissionChecker.h"
#include "platform/headless/HeadlessPlatform.h"

namespace lanterra {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using platform::EventDescriptor;
using platform::ScriptErrorInfo;
using platform::ScriptOutcome;

// The exact script text of the Finder probe; executed scripts are compared against it string for
// string.
const std::string kFinderProbe = "tell application \"Finder\" to return name";
// The System Events probe, matched the same way as the Finder one.
const std::string kSystemEventsProbe = "tell application \"System Events\" to return name";
// The user-defaults key where the "all granted" result is remembered.
const std::string kFlagKey = "ConnectPermissionsAllGranted";

// How one automation probe is answered.
enum class Answer { name, refused, notRunning, noSuchObject, errorWithoutNumber, noScriptObject };

// A readable suffix for test names. noScriptObject breaks out of the switch and reaches the final
// return.
std::string answerName(Answer answer) {
    switch (answer) {
        case Answer::name: return "Name";
        case Answer::refused: return "Refused1743";
        case Answer::notRunning: return "NotRunning600";
        case Answer::noSuchObject: return "NoSuchObject1728";
        case Answer::errorWithoutNumber: return "ErrorWithoutNumber";
        case Answer::noScriptObject: break;
    }
    return "NoScriptObject";
}

// An outcome with no result descriptor and an error carrying the given number, or none at all.
ScriptOutcome failure(std::optional<long> number) {
    ScriptErrorInfo error;
    error.errorNumber = number;
    error.message = "The event failed.";
    return ScriptOutcome{std::nullopt, error};
}

// Registers how the headless script runner answers `probe`. Each failing Answer maps to the error
// number shown. noScriptObject refuses to create the script, so it never runs and is not listed as
// executed.
void answerProbe(headless::HeadlessPlatform& platform, const std::string& probe, Answer answer) {
    switch (answer) {
        case Answer::name:
            platform.scripts().answer(probe, ScriptOutcome{EventDescriptor::string("Name"), std::nullopt});
            return;
        case Answer::refused: platform.scripts().answer(probe, failure(-1743)); return;
        case Answer::notRunning: platform.scripts().answer(probe, failure(-600)); return;
        case Answer::noSuchObject: platform.scripts().answer(probe, failure(-1728)); return;
        case Answer::errorWithoutNumber: platform.scripts().answer(probe, failure(std::nullopt)); return;
        case Answer::noScriptObject: platform.scripts().refuse(probe); return;
    }
}

// The name of a table row in the test's name.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& row) {
    return row.param.name;
}

// Gives each test a fresh headless platform; answer() sets up both probes at once.
class ConnectPermissionCheckerTest : public ::testing::Test {
protected:
    void answer(Answer finder, Answer systemEvents) {
        answerProbe(platform, kFinderProbe, finder);
        answerProbe(platform, kSystemEventsProbe, systemEvents);
    }

    headless::HeadlessPlatform platform;
};

// --- one automation probe ---

struct ProbeCase {
    // One row: which automation is checked, how its probe is answered, and whether isGranted
    // should report it as granted.
    ConnectPermissionKind kind;
    Answer answer;
    bool granted;
};

// Lets gtest print a row in failure messages using the same name as the test name.
void PrintTo(const ProbeCase& row, std::ostream* out) {
    *out << (row.kind == ConnectPermissionKind::finderAutomation ? "Finder" : "SystemEvents") << answerName(row.answer);
}

class AutomationProbeTest : public ConnectPermissionCheckerTest, public ::testing::WithParamInterface<ProbeCase> {};

// Only refused (-1743) or a missing script object count as not granted. "Not running", "no such
// object" and an error without a number all count as granted.
TEST_P(AutomationProbeTest, OnlyAnExplicitRefusalOrNoScriptObjectCountsAsNotGranted) {
    const auto& probeCase = GetParam();
    const bool finder = probeCase.kind == ConnectPermissionKind::finderAutomation;
    const std::string& probe = finder ? kFinderProbe : kSystemEventsProbe;
    // The other application refuses, so a probe sent to the wrong one shows.
    answerProbe(platform, probe, probeCase.answer);
    // Any probe sent to the wrong application would hit this refusal, and the executed list would
    // show it.
    answerProbe(platform, finder ? kSystemEventsProbe : kFinderProbe, Answer::refused);

    EXPECT_EQ(ConnectPermissionChecker::isGranted(probeCase.kind), probeCase.granted);
    // When the script cannot be created, nothing is executed; otherwise exactly the one probe is
    // sent.
    if (probeCase.answer == Answer::noScriptObject)
        EXPECT_THAT(platform.scripts().executed(), IsEmpty());
    else
        EXPECT_THAT(platform.scripts().executed(), ElementsAre(probe));
    // isGranted only reads; it never stores the flag.
    EXPECT_THAT(platform.record().details("defaults.set"), IsEmpty());
}

// 2 kinds × 6 answers = 12 rows. granted is worked out by the same rule the test name states.
std::vector<ProbeCase> probeCases() {
    std::vector<ProbeCase> cases;
    for (auto kind : {ConnectPermissionKind::finderAutomation, ConnectPermissionKind::systemEventsAutomation})
        for (auto answer : {Answer::name, Answer::refused, Answer::notRunning, Answer::noSuchObject,
                            Answer::errorWithoutNumber, Answer::noScriptObject})
            cases.push_back({kind, answer, answer != Answer::refused && answer != Answer::noScriptObject});
    return cases;
}

// For example "FinderRefused1743" or "SystemEventsNoScriptObject".
std::string probeCaseName(const ::testing::TestParamInfo<ProbeCase>& row) {
    const bool finder = row.param.kind == ConnectPermissionKind::finderAutomation;
    return std::string(finder ? "Finder" : "SystemEvents") + answerName(row.param.answer);
}

INSTANTIATE_TEST_SUITE_P(Answers, AutomationProbeTest, ::testing::ValuesIn(probeCases()),
                         probeCaseName);

// The headless platform starts out trusted, which gives the first true. Accessibility reads the
// process trust without prompting and without any script.
TEST_F(ConnectPermissionCheckerTest, AccessibilityIsTheProcessTrustAndSendsNoEvent) {
    EXPECT_TRUE(ConnectPermissionChecker::isGranted(ConnectPermissionKind::accessibility));
    platform.accessibilityTrust().setTrusted(false);
    EXPECT_FALSE(ConnectPermissionChecker::isGranted(ConnectPermissionKind::accessibility));
    EXPECT_THAT(platform.scripts().executed(), IsEmpty());
    EXPECT_EQ(platform.accessibilityTrust().promptCount(), 0u);
}

// --- all permissions, in order, stopping at the first missing one ---

struct AllCase {
    // One row: the trust, both probe answers, the expected overall result, and the probes expected
    // to have been sent, in order.
    std::string name;
    bool trusted;
    Answer finder;
    Answer systemEvents;
    bool all;
    std::vector<std::string> probesSent;
};

void PrintTo(const AllCase& row, std::ostream* out) { *out << row.name; }

class HasAllPermissionsTest : public ConnectPermissionCheckerTest, public ::testing::WithParamInterface<AllCase> {};

// The checks run as accessibility, then Finder, then System Events, and stop at the first one
// missing. The executed list proves which probes ran.
TEST_P(HasAllPermissionsTest, ChecksInOrderAndStopsAtTheFirstMissing) {
    const auto& allCase = GetParam();
    platform.accessibilityTrust().setTrusted(allCase.trusted);
    answer(allCase.finder, allCase.systemEvents);

    EXPECT_EQ(ConnectPermissionChecker::hasAllPermissions(), allCase.all);
    EXPECT_THAT(platform.scripts().executed(), ElementsAreArray(allCase.probesSent));
}

// With no script object for Finder, nothing is executed at all, yet the check still stops before
// System Events.
INSTANTIATE_TEST_SUITE_P(
    Orders, HasAllPermissionsTest,
    ::testing::Values(
        AllCase{"UntrustedSendsNoEvent", false, Answer::name, Answer::name, false, {}},
        AllCase{"FinderRefusedSkipsSystemEvents", true, Answer::refused, Answer::name, false, {kFinderProbe}},
        AllCase{"FinderWithoutScriptObjectSkipsSystemEvents", true, Answer::noScriptObject, Answer::name, false, {}},
        AllCase{"SystemEventsRefused", true, Answer::name, Answer::refused, false,
                {kFinderProbe, kSystemEventsProbe}},
        AllCase{"AllGranted", true, Answer::name, Answer::name, true, {kFinderProbe, kSystemEventsProbe}},
        AllCase{"UnreachableApplicationsCountAsGranted", true, Answer::notRunning, Answer::noSuchObject, true,
                {kFinderProbe, kSystemEventsProbe}}),
    caseName<AllCase>);

// --- the launch decision ---

enum class Flag { absent, storedTrue, storedFalse };

// One row: the trust, the stored flag, both probe answers, whether the access window shows, the
// probes sent, and whether the flag was read.
struct LaunchCase {
    std::string name;
    bool trusted;
    Flag flag;
    Answer finder;
    Answer systemEvents;
    bool show;
    std::vector<std::string> probesSent;
    bool flagRead;
};

void PrintTo(const LaunchCase& row, std::ostream* out) { *out << row.name; }

class LaunchDecisionTest : public ConnectPermissionCheckerTest, public ::testing::WithParamInterface<LaunchCase> {};

// Untrusted shows the window without reading the flag. Trusted with a stored true sends no probe.
// Otherwise the full check runs. In every case nothing is written and there is no prompt.
TEST_P(LaunchDecisionTest, ReadsTheFlagOnlyWhenTrustedAndNeverWritesIt) {
    const auto& launchCase = GetParam();
    platform.accessibilityTrust().setTrusted(launchCase.trusted);
    // preset() does not appear among the recorded "defaults.set" events, so the check on writes
    // below covers only the decision itself.
    if (launchCase.flag != Flag::absent) platform.standardUserDefaults().preset(kFlagKey, platform::Value(launchCase.flag == Flag::storedTrue));
    answer(launchCase.finder, launchCase.systemEvents);
    std::vector<std::string> reads;
    // From here on, every key read from user defaults is collected.
    apptest::DefaultsReadWatcher watcher(platform, [&](const std::string& key) { reads.push_back(key); });

    EXPECT_EQ(ConnectPermissionChecker::shouldShowAccessWindowAtLaunch(), launchCase.show);
    EXPECT_THAT(platform.scripts().executed(), ElementsAreArray(launchCase.probesSent));
    EXPECT_EQ(reads, launchCase.flagRead ? std::vector<std::string>{kFlagKey} : std::vector<std::string>{});
    EXPECT_THAT(platform.record().details("defaults.set"), IsEmpty());
    EXPECT_EQ(platform.accessibilityTrust().promptCount(), 0u);
}

// A stored false is treated like an absent flag: both lead to the full probe sequence, which stops
// at the first refusal.
INSTANTIATE_TEST_SUITE_P(
    Decisions, LaunchDecisionTest,
    ::testing::Values(
        LaunchCase{"UntrustedShowsWithoutReadingTheFlag", false, Flag::storedTrue, Answer::name, Answer::name, true,
                   {}, false},
        // A permission revoked after everything was seen granted is not
        // noticed at launch: the flag stands.
        LaunchCase{"TrustedWithTheFlagSendsNoEvent", true, Flag::storedTrue, Answer::refused, Answer::refused, false,
                   {}, true},
        LaunchCase{"TrustedWithoutTheFlagProbesBoth", true, Flag::absent, Answer::name, Answer::name, false,
                   {kFinderProbe, kSystemEventsProbe}, true},
        LaunchCase{"TrustedWithTheFlagFalseAndSystemEventsRefused", true, Flag::storedFalse, Answer::name,
                   Answer::refused, true, {kFinderProbe, kSystemEventsProbe}, true},
        LaunchCase{"TrustedWithTheFlagFalseAndFinderRefused", true, Flag::storedFalse, Answer::refused, Answer::name,
                   true, {kFinderProbe}, true}),
    caseName<LaunchCase>);

// --- the remembered flag ---

struct SyncCase {
    // One row: the trust, the System Events answer, the flag before the call, and the value
    // expected to be stored after it.
    std::string name;
    bool trusted;
    Answer systemEvents;
    Flag before;
    bool stored;
};

void PrintTo(const SyncCase& row, std::ostream* out) { *out << row.name; }

class SyncGrantedFlagTest : public ConnectPermissionCheckerTest, public ::testing::WithParamInterface<SyncCase> {};

// syncGrantedFlag writes the key exactly once on every call, even when the value does not change,
// and stores what the full check sees now.
TEST_P(SyncGrantedFlagTest, AlwaysWritesWhatItSees) {
    const auto& syncCase = GetParam();
    platform.accessibilityTrust().setTrusted(syncCase.trusted);
    // Finder always answers here, so only the trust and System Events decide the outcome.
    answer(Answer::name, syncCase.systemEvents);
    if (syncCase.before != Flag::absent) platform.standardUserDefaults().preset(kFlagKey, platform::Value(syncCase.before == Flag::storedTrue));

    ConnectPermissionChecker::syncGrantedFlag();
    EXPECT_THAT(platform.record().details("defaults.set"), ElementsAre(kFlagKey));
    auto stored = platform.standardUserDefaults().object(kFlagKey);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, platform::Value(syncCase.stored));
}

// An absent flag is written as false, not left absent.
INSTANTIATE_TEST_SUITE_P(
    Flags, SyncGrantedFlagTest,
    ::testing::Values(SyncCase{"AllGrantedStoresTrue", true, Answer::name, Flag::absent, true},
                      SyncCase{"RevokedAutomationTurnsTrueToFalse", true, Answer::refused, Flag::storedTrue, false},
                      SyncCase{"UntrustedTurnsTrueToFalse", false, Answer::name, Flag::storedTrue, false},
                      SyncCase{"MissingStoresFalseWhenAbsent", false, Answer::name, Flag::absent, false}),
    caseName<SyncCase>);

// --- requests ---

TEST_F(ConnectPermissionCheckerTest, RequestingAccessibilityAsksWithThePromptAndSendsNoEvent) {
    // The request shows the prompt exactly once and sends no script.
    platform.accessibilityTrust().setTrusted(false);
    ConnectPermissionChecker::request(ConnectPermissionKind::accessibility);
    EXPECT_EQ(platform.accessibilityTrust().promptCount(), 1u);
    EXPECT_THAT(platform.scripts().executed(), IsEmpty());
    // The prompt only leads the user to the setting; nothing is granted by it.
    EXPECT_FALSE(ConnectPermissionChecker::isGranted(ConnectPermissionKind::accessibility));
}

// Each request sends its probe once, even when refused. It writes no flag, logs nothing, and does
// not prompt.
TEST_F(ConnectPermissionCheckerTest, RequestingAutomationSendsTheProbeOnceAndIgnoresItsOutcome) {
    answer(Answer::refused, Answer::refused);
    ConnectPermissionChecker::request(ConnectPermissionKind::finderAutomation);
    ConnectPermissionChecker::request(ConnectPermissionKind::systemEventsAutomation);
    EXPECT_THAT(platform.scripts().executed(), ElementsAre(kFinderProbe, kSystemEventsProbe));
    EXPECT_EQ(platform.accessibilityTrust().promptCount(), 0u);
    EXPECT_THAT(platform.record().details("defaults.set"), IsEmpty());
    EXPECT_THAT(platform.processLog().lines(), IsEmpty());
}

// When no script object can be made, a request leaves no trace: nothing is executed and no event
// is recorded.
TEST_F(ConnectPermissionCheckerTest, ARequestWithoutAScriptObjectDoesNothing) {
    answer(Answer::noScriptObject, Answer::noScriptObject);
    ConnectPermissionChecker::request(ConnectPermissionKind::finderAutomation);
    ConnectPermissionChecker::request(ConnectPermissionKind::systemEventsAutomation);
    EXPECT_THAT(platform.scripts().executed(), IsEmpty());
    EXPECT_THAT(platform.record().events(), IsEmpty());
}

}  // namespace
}  // namespace lanterra
