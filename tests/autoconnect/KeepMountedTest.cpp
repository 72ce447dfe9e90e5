// Keeping the servers ticked for auto-connect mounted: after sleep, after a
// network change, after their share went away; never after the user ejected
// them, never twice at once, with a back-off, and not after a refused
// password.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "autoconnect/AutoConnectCountdownWindowController.h"
#include "autoconnect/KeepMounted.h"
#include "servers/KeychainHelper.h"
#include "servers/ServerStore.h"
#include "support/MountRequests.h"

namespace lanterra {
namespace {

using apptest::itemTitled;
using apptest::networkVolume;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const platform::Url kShareA = *platform::Url::parse("smb://nas/A");

class KeepMountedTest : public apptest::LaunchedAppTest {
protected:
    // A and D ticked for auto-connect (A a favourite too), B ticked and
    // mounted, C a favourite only and not mounted.
    void SetUp() override {
        ServerStore::save({ServerEntry{"smb://nas/A", "alice", true, true}, ServerEntry{"smb://nas/B", "", false, true},
                           ServerEntry{"smb://nas/C", "", true, false}, ServerEntry{"smb://nas/D", "", false, true}});
        platform.keychain().presetItem(KeychainHelper::kKeychainService, "smb://nas/A", "secret-pw");
        platform.files().addVolume(networkVolume("/Volumes/B", "B"));
        platform.files().addVolume(networkVolume("/Volumes/D", "D"));
        platform.mainBundle().setLocalizedString("menu.reconnecting_format", "%@ (reconnecting…)");
    }

    // Launches with the countdown for A cancelled: only keeping mounted
    // mounts anything from here on.
    void launchWithoutCountdown() {
        launch();
        platform.clock().drain();
        delegate->countdownController->cancelConnect();
    }

    void ejectFromMenu(const std::string& volumeName) {
        platform.menus().setOptionKeyHeld(true);
        platform.menus().choose(*itemTitled(openStatusMenu(), volumeName + " を取り出す"));
        platform.menus().setOptionKeyHeld(false);
        platform.clock().drain();
    }

    std::vector<std::string> mounts() { return testsupport::describeMounts(platform); }

    // Chooses the status menu's item titled `title`; false when there is none.
    bool chooseInMenu(const std::string& title) {
        auto item = itemTitled(openStatusMenu(), title);
        if (!item) return false;
        platform.menus().choose(*item);
        return true;
    }

    std::vector<std::string> keepMountedLines() {
        std::vector<std::string> lines;
        for (const auto& line : platform.processLog().lines())
            if (line.rfind("Lanterra keep-mounted: ", 0) == 0) lines.push_back(line.substr(23));
        return lines;
    }
};

struct TriggerCase {
    std::string name;
    bool aMountedAtLaunch;
    std::function<void(headless::HeadlessPlatform&)> trigger;
    // The clock is moved on to just before `delay`, then past it.
    double delay;
    std::string reason;
};

class KeepMountedTriggerTest : public KeepMountedTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(KeepMountedTriggerTest, MountsExactlyTheTickedServersThatAreGoneAndNotEjected) {
    const TriggerCase& scenario = GetParam();
    if (scenario.aMountedAtLaunch) platform.files().addVolume(networkVolume("/Volumes/A", "A"));
    launchWithoutCountdown();
    // D was ejected by the user; B stays mounted, C is no auto-connect server.
    ejectFromMenu("D");
    platform.files().removeVolume("/Volumes/D");
    platform.clock().drain();
    ASSERT_THAT(mounts(), IsEmpty());

    scenario.trigger(platform);
    platform.clock().drain();
    if (scenario.delay > 0) {
        platform.clock().advance(scenario.delay - 0.1);
        EXPECT_THAT(mounts(), IsEmpty()) << "mounted before the network had settled";
        platform.clock().advance(0.1);
    }

    EXPECT_THAT(mounts(), ElementsAre("alice at smb://nas/A"));
    EXPECT_THAT(keepMountedLines(), ElementsAre("mounting smb://nas/A again (" + scenario.reason + ")"));
    // The first try of a series tells its failure.
    ASSERT_EQ(testsupport::mountRequests(platform).size(), 1u);
    EXPECT_TRUE(testsupport::mountRequests(platform)[0].showsFailure);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, KeepMountedTriggerTest,
    ::testing::Values(
        TriggerCase{"Wake", false, [](headless::HeadlessPlatform& p) { p.systemEvents()->wake(); }, 0, "the machine woke from sleep"},
        TriggerCase{"NetworkChangeAfterSettling", false,
                    [](headless::HeadlessPlatform& p) {
                        // A burst of changes counts once, from the last one.
                        p.systemEvents()->changeNetwork();
                        p.clock().drain();
                        p.clock().advance(2);
                        p.systemEvents()->changeNetwork();
                    },
                    KeepMounted::settlingDelay, "the network changed"},
        TriggerCase{"ShareGoneUnasked", true, [](headless::HeadlessPlatform& p) { p.files().removeVolume("/Volumes/A"); }, 0,
                    "its share went away"}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(KeepMountedTest, AShareGoneByItselfBringsBackOnlyItsOwnServers) {
    platform.files().addVolume(networkVolume("/Volumes/A", "A"));
    launchWithoutCountdown();
    platform.files().removeVolume("/Volumes/B");
    platform.clock().drain();
    EXPECT_THAT(mounts(), ElementsAre("smb://nas/B"));
}

TEST_F(KeepMountedTest, FailedMountsAreTriedAgainWithABackOffAndOnlyTheFirstFailureIsShown) {
    launchWithoutCountdown();
    platform.systemEvents()->wake();
    platform.clock().drain();

    const std::vector<double> waits{5, 15, 60, 300, 300};
    for (std::size_t attempt = 0; attempt < waits.size(); ++attempt) {
        ASSERT_TRUE(platform.workspace().finishMount(kShareA, platform::MountOutcome::failed));
        platform.clock().drain();
        platform.clock().advance(waits[attempt] - 0.5);
        EXPECT_EQ(testsupport::mountRequests(platform).size(), attempt + 1) << "tried again too early";
        platform.clock().advance(0.5);
        ASSERT_EQ(testsupport::mountRequests(platform).size(), attempt + 2) << "not tried again";
        EXPECT_FALSE(testsupport::mountRequests(platform).back().showsFailure);
    }
    EXPECT_TRUE(testsupport::mountRequests(platform).front().showsFailure);

    // A success ends the series: the next drop starts from the first wait
    // and is shown again.
    ASSERT_TRUE(platform.workspace().finishMount(kShareA, platform::MountOutcome::mounted));
    platform.files().addVolume(networkVolume("/Volumes/A", "A"));
    platform.clock().drain();
    platform.clock().advance(1000);
    const auto requests = testsupport::mountRequests(platform).size();
    platform.files().removeVolume("/Volumes/A");
    platform.clock().drain();
    ASSERT_EQ(testsupport::mountRequests(platform).size(), requests + 1);
    EXPECT_TRUE(testsupport::mountRequests(platform).back().showsFailure);

    const auto lines = keepMountedLines();
    EXPECT_EQ(lines[1], "smb://nas/A could not be mounted; next try in 5 s");
    EXPECT_EQ(lines[2], "mounting smb://nas/A again (retry)");
    EXPECT_EQ(lines[3], "smb://nas/A could not be mounted; next try in 15 s");
    EXPECT_THAT(lines, ::testing::Contains("smb://nas/A is mounted again"));
    for (const auto& line : platform.processLog().lines()) {
        EXPECT_THAT(line, ::testing::Not(HasSubstr("secret-pw")));
        EXPECT_THAT(line, ::testing::Not(HasSubstr("alice")));
    }
}

TEST_F(KeepMountedTest, AServerTheUserEjectedStaysUnmountedUntilTheUserMountsItAgain) {
    platform.files().addVolume(networkVolume("/Volumes/A", "A"));
    launchWithoutCountdown();
    ejectFromMenu("A");
    platform.files().removeVolume("/Volumes/A");
    platform.clock().drain();
    platform.systemEvents()->wake();
    platform.systemEvents()->changeNetwork();
    platform.clock().drain();
    platform.clock().advance(1000);
    EXPECT_THAT(mounts(), IsEmpty());
    EXPECT_THAT(platform.record().details("eject"), ElementsAre("file:///Volumes/A/"));

    // Mounted from the menu: kept mounted again from then on.
    ASSERT_TRUE(chooseInMenu("A  (nas)"));
    ASSERT_TRUE(platform.workspace().finishMount(kShareA, platform::MountOutcome::mounted));
    platform.files().addVolume(networkVolume("/Volumes/A", "A"));
    platform.clock().drain();
    platform.files().removeVolume("/Volumes/A");
    platform.clock().drain();
    EXPECT_THAT(mounts(), ElementsAre("alice at smb://nas/A", "alice at smb://nas/A"));
}

TEST_F(KeepMountedTest, AnEjectThatFailedLeavesTheServerKeptMounted) {
    platform.files().addVolume(networkVolume("/Volumes/A", "A"));
    platform.workspace().failEjecting(*platform::Url::parse("file:///Volumes/A/"),
                          platform::Error{"NSPOSIXErrorDomain", 16, "busy", {}});
    launchWithoutCountdown();
    ejectFromMenu("A");
    // Later the share drops by itself.
    platform.files().removeVolume("/Volumes/A");
    platform.clock().drain();
    EXPECT_THAT(mounts(), ElementsAre("alice at smb://nas/A"));
}

TEST_F(KeepMountedTest, NoSecondMountWhileOneIsUnderWay) {
    launchWithoutCountdown();
    platform.systemEvents()->wake();
    platform.clock().drain();
    platform.systemEvents()->wake();
    platform.systemEvents()->changeNetwork();
    platform.clock().drain();
    platform.clock().advance(KeepMounted::settlingDelay);
    // Chosen in the menu while it mounts: the mount under way is the one.
    ASSERT_TRUE(chooseInMenu("A  (nas) (reconnecting…)"));
    platform.clock().drain();
    EXPECT_THAT(mounts(), ElementsAre("alice at smb://nas/A"));
    EXPECT_EQ(platform.workspace().mountsInProgress(), 1u);
}

class KeepMountedStopTest : public KeepMountedTest, public ::testing::WithParamInterface<platform::MountOutcome> {};

TEST_P(KeepMountedStopTest, ARefusedPasswordOrACancelledPromptEndsTheRetries) {
    launchWithoutCountdown();
    platform.systemEvents()->wake();
    platform.clock().drain();
    ASSERT_TRUE(platform.workspace().finishMount(kShareA, GetParam()));
    platform.clock().drain();
    platform.clock().advance(3600);
    platform.systemEvents()->wake();
    platform.systemEvents()->changeNetwork();
    platform.clock().drain();
    platform.clock().advance(3600);
    EXPECT_EQ(testsupport::mountRequests(platform).size(), 1u);
    EXPECT_EQ(keepMountedLines().size(), 2u) << "one line for the try, one for how it ended";
    // Nothing waits to come back: the favourite is offered as it is, and
    // mounting it from the menu tries again.
    ASSERT_TRUE(chooseInMenu("A  (nas)"));
    EXPECT_EQ(testsupport::mountRequests(platform).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, KeepMountedStopTest,
                         ::testing::Values(platform::MountOutcome::credentialsRefused,
                                           platform::MountOutcome::cancelled));

TEST_F(KeepMountedTest, AFavouriteWaitingToComeBackSaysSoAndChoosingItMountsAtOnce) {
    launchWithoutCountdown();
    platform.systemEvents()->wake();
    platform.clock().drain();
    ASSERT_TRUE(platform.workspace().finishMount(kShareA, platform::MountOutcome::failed));
    platform.clock().drain();

    ASSERT_TRUE(chooseInMenu("A  (nas) (reconnecting…)"));
    EXPECT_EQ(testsupport::mountRequests(platform).size(), 2u) << "not mounted at once";
    // The retry that was due is not made on top of it.
    platform.clock().advance(10);
    EXPECT_EQ(testsupport::mountRequests(platform).size(), 2u);

    ASSERT_TRUE(platform.workspace().finishMount(kShareA, platform::MountOutcome::mounted));
    platform.files().addVolume(networkVolume("/Volumes/A", "A"));
    platform.clock().drain();
    for (const auto& title : apptest::titles(openStatusMenu()))
        EXPECT_THAT(title, ::testing::Not(HasSubstr("reconnecting")));
}

}  // namespace
}  // namespace lanterra
