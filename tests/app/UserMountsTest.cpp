// Mounts the user asks for, from a favourite or from Connect to Server: the
// favourite says it is connecting while the mount is under way, asking again
// joins that mount, and the share's folder opens once it has mounted; mounts
// the program makes by itself open nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "autoconnect/AutoConnectCountdownWindowController.h"
#include "servers/KeychainHelper.h"
#include "servers/ServerStore.h"
#include "support/MountRequests.h"

namespace lanterra {
namespace {

using apptest::itemTitled;
using apptest::networkVolume;
using apptest::titles;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

const platform::Url kMedia = *platform::Url::parse("smb://nas/Media");
const platform::Url kBackup = *platform::Url::parse("smb://nas/Backup");
// Where a GVfs mount of the share would be: not where the mounted-server
// rule would look, so only the folder the platform tells can lead there.
const platform::Url kMediaFolder = platform::Url::fileUrl("/run/user/1000/gvfs/smb-share:server=nas,share=media", true);

const std::string kMediaRow = "Media  (nas)";
const std::string kMediaConnecting = "Media  (nas) (connecting…)";

class UserMountsTest : public apptest::LaunchedAppTest {
public:
    // Media a favourite only, with a stored password; Backup a favourite
    // ticked for auto-connect.
    void SetUp() override {
        ServerStore::save(
            {ServerEntry{"smb://nas/Media", "alice", true, false}, ServerEntry{"smb://nas/Backup", "", true, true}});
        platform.keychain().presetItem(KeychainHelper::kKeychainService, "smb://nas/Media", "secret-pw");
        platform.mainBundle().setLocalizedString("menu.connecting_format", "%@ (connecting…)");
        platform.mainBundle().setLocalizedString("menu.reconnecting_format", "%@ (reconnecting…)");
    }

    // Launches with the countdown cancelled: nothing mounts unasked.
    void launchWithoutCountdown() {
        launch();
        platform.clock().drain();
        delegate->countdownController->cancelConnect();
    }

    void chooseInMenu(const std::string& title) {
        auto item = itemTitled(openStatusMenu(), title);
        ASSERT_TRUE(item);
        platform.menus().choose(*item);
        platform.clock().drain();
    }
    void connectToServer(const std::string& typed) {
        ASSERT_TRUE(platform.connectToServerRequests()->connect(typed));
        platform.clock().drain();
    }
    void finishMount(const platform::Url& share, platform::MountOutcome outcome,
                     std::optional<platform::Url> folder = std::nullopt) {
        ASSERT_TRUE(platform.workspace().finishMount(share, outcome, std::move(folder)));
        platform.clock().drain();
    }

    std::vector<std::string> menuTitles() { return titles(openStatusMenu()); }
    size_t mountCount() { return testsupport::mountRequests(platform).size(); }
};

TEST_F(UserMountsTest, AFavouriteSaysItIsConnectingUntilItMountsThenItsFolderOpens) {
    launchWithoutCountdown();
    chooseInMenu(kMediaRow);

    EXPECT_THAT(menuTitles(), Contains(kMediaConnecting));
    EXPECT_THAT(menuTitles(), Not(Contains(kMediaRow)));
    EXPECT_THAT(platform.workspace().openedUrls(), IsEmpty()) << "opened before it had mounted";

    finishMount(kMedia, platform::MountOutcome::mounted, kMediaFolder);
    EXPECT_THAT(platform.workspace().openedUrls(), ElementsAre(kMediaFolder));

    platform.files().addVolume(networkVolume("/Volumes/Media", "Media"));
    const auto titlesAfter = menuTitles();
    EXPECT_THAT(titlesAfter, Contains("Media"));
    EXPECT_THAT(titlesAfter, Not(Contains(kMediaConnecting)));
    EXPECT_THAT(titlesAfter, Not(Contains(kMediaRow)));
}

// Whatever order the user asks in, one mount runs, its folder opens once,
// and the Connect to Server dialog hears how it ended.
struct JoinCase {
    std::string name;
    std::function<void(UserMountsTest&)> first;
    std::function<void(UserMountsTest&)> second;
    size_t dialogConnects;
};

class UserMountsJoinTest : public UserMountsTest, public ::testing::WithParamInterface<JoinCase> {};

void clickFavourite(UserMountsTest& test) { test.chooseInMenu(kMediaRow); }
void clickConnectingRow(UserMountsTest& test) { test.chooseInMenu(kMediaConnecting); }
std::function<void(UserMountsTest&)> connectTo(std::string typed) {
    return [typed](UserMountsTest& test) { test.connectToServer(typed); };
}

TEST_P(UserMountsJoinTest, AskingAgainWhileItMountsJoinsTheMount) {
    const JoinCase& scenario = GetParam();
    launchWithoutCountdown();
    scenario.first(*this);
    scenario.second(*this);

    EXPECT_EQ(mountCount(), 1u) << "a second mount would ask and fail a second time";
    EXPECT_THAT(menuTitles(), Contains(kMediaConnecting));

    finishMount(kMedia, platform::MountOutcome::mounted);
    EXPECT_THAT(platform.workspace().openedUrls(), ElementsAre(platform::Url::fileUrl("/Volumes/Media", true)));
    EXPECT_EQ(platform.connectToServerRequests()->outcomes(),
              std::vector<platform::MountOutcome>(scenario.dialogConnects, platform::MountOutcome::mounted));
    EXPECT_EQ(platform.workspace().mountsInProgress(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, UserMountsJoinTest,
    ::testing::Values(JoinCase{"FavouriteTwice", clickFavourite, clickConnectingRow, 0},
                      // Another user name and a final slash: the same share all the same.
                      JoinCase{"FavouriteThenConnectToServer", clickFavourite,
                               connectTo("smb://bob:typed-pw@nas/Media/"), 1},
                      JoinCase{"ConnectToServerThenFavourite", connectTo("smb://nas/Media"), clickConnectingRow, 1},
                      JoinCase{"ConnectToServerTwice", connectTo("smb://nas/Media"), connectTo("smb://nas/Media"), 2}),
    [](const ::testing::TestParamInfo<JoinCase>& testInfo) { return testInfo.param.name; });

TEST_F(UserMountsTest, AFailureEndsTheConnectingRowAfterOneMountAndOneNotice) {
    launchWithoutCountdown();
    chooseInMenu(kMediaRow);
    chooseInMenu(kMediaConnecting);
    finishMount(kMedia, platform::MountOutcome::failed);

    // The one mount is the one that tells its failure.
    ASSERT_EQ(mountCount(), 1u);
    EXPECT_TRUE(testsupport::mountRequests(platform)[0].showsFailure);
    EXPECT_THAT(platform.workspace().openedUrls(), IsEmpty());
    EXPECT_THAT(menuTitles(), Contains(kMediaRow));
    EXPECT_THAT(menuTitles(), Not(Contains(kMediaConnecting)));

    // Chosen again, it is mounted again.
    chooseInMenu(kMediaRow);
    EXPECT_EQ(mountCount(), 2u);
}

TEST_F(UserMountsTest, AConnectToServerAddressThatMountsOpensItsFolder) {
    launchWithoutCountdown();
    connectToServer("smb://bob:typed-pw@nas/Photos");
    ASSERT_THAT(testsupport::describeMounts(platform), ElementsAre("bob at smb://nas/Photos"));
    // A share that is no favourite has no row to show it.
    EXPECT_THAT(menuTitles(), Not(Contains(::testing::HasSubstr("connecting"))));

    finishMount(*platform::Url::parse("smb://nas/Photos"), platform::MountOutcome::mounted);
    EXPECT_THAT(platform.workspace().openedUrls(), ElementsAre(platform::Url::fileUrl("/Volumes/Photos", true)));
    EXPECT_THAT(platform.connectToServerRequests()->outcomes(), ElementsAre(platform::MountOutcome::mounted));
    // The typed password went to the mount alone.
    for (const auto& event : platform.record().events())
        EXPECT_THAT(event.detail, Not(::testing::HasSubstr("typed-pw"))) << event.kind;
}

TEST_F(UserMountsTest, AutoConnectAtLaunchAndKeepingMountedOpenNoWindowNorSayConnecting) {
    launch();
    platform.clock().drain();
    platform.clock().advance(3);  // the countdown
    ASSERT_EQ(mountCount(), 1u);
    EXPECT_THAT(menuTitles(), Contains("Backup  (nas)")) << "the user is not waiting on it";
    finishMount(kBackup, platform::MountOutcome::mounted);
    platform.files().addVolume(networkVolume("/Volumes/Backup", "Backup"));

    // The share drops and is mounted again.
    platform.files().removeVolume("/Volumes/Backup");
    platform.clock().drain();
    ASSERT_EQ(mountCount(), 2u);
    finishMount(kBackup, platform::MountOutcome::mounted);

    EXPECT_THAT(platform.workspace().openedUrls(), IsEmpty());
}

TEST_F(UserMountsTest, AClickDuringTheAutoConnectMountJoinsItAndOpensTheFolder) {
    launch();
    platform.clock().drain();
    platform.clock().advance(3);
    chooseInMenu("Backup  (nas)");

    EXPECT_EQ(mountCount(), 1u);
    EXPECT_THAT(menuTitles(), Contains("Backup  (nas) (connecting…)"));
    finishMount(kBackup, platform::MountOutcome::mounted);
    EXPECT_THAT(platform.workspace().openedUrls(), ElementsAre(platform::Url::fileUrl("/Volumes/Backup", true)));
}

}  // namespace
}  // namespace lanterra
