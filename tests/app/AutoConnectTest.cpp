// The launch-time choice of the servers to mount.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AppTestSupport.h"
#include "autoconnect/AutoConnectCountdownWindowController.h"
#include "servers/KeychainHelper.h"
#include "servers/ServerStore.h"

namespace lanterra {
namespace {

using apptest::networkVolume;

// One scenario: the saved list, the volumes mounted at the time, the addresses the countdown
// should receive, and whether mounted volumes were listed.
struct AutoConnectCase {
    std::string name;
    std::vector<ServerEntry> servers;
    std::vector<headless::VirtualVolume> volumes;
    std::vector<std::string> offered;  // addresses passed to the countdown, in order
    // Whether a "mountedVolumes" record appears. In these cases it is false only when no saved
    // server is flagged for auto-connect (NoSavedServers, NoneFlagged).
    bool volumesListed;
};

// An entry with auto-connect on, no favorite flag and no user name.
ServerEntry autoServer(const std::string& address) { return ServerEntry{address, "", false, true}; }

headless::VirtualVolume localVolume(const std::string& path) {
    auto volume = networkVolume(path);
    volume.isLocal = true;
    return volume;
}

// No launch here: each case calls `showAutoConnectIfNeeded` directly on a fresh platform and
// delegate.
class AutoConnectTest : public ::testing::TestWithParam<AutoConnectCase> {
protected:
    headless::HeadlessPlatform platform;
    std::shared_ptr<AppDelegate> delegate = std::make_shared<AppDelegate>();
};

TEST_P(AutoConnectTest, OffersTheFlaggedServersThatAreNotMounted) {
    const AutoConnectCase& scenario = GetParam();
    // The list is written through ServerStore, in the same stored form the delegate loads.
    ServerStore::save(scenario.servers);
    for (const auto& volume : scenario.volumes) platform.files().addVolume(volume);
    delegate->showAutoConnectIfNeeded();

    const auto windows = platform.windows().visibleWindows();
    if (scenario.offered.empty()) {
        EXPECT_EQ(windows.size(), 0u) << "the countdown was opened";
        // With nothing offered, no countdown window opens and no timer is left running.
        EXPECT_EQ(platform.clock().activeTimerCount(), 0u);
    } else {
        ASSERT_EQ(windows.size(), 1u);
        EXPECT_EQ(windows.front(), delegate->countdownController->window);
        // The window is 160 high plus 22 per offered server, so two servers give 204.
        EXPECT_EQ(windows.front()->contentRect().size.height, 22.0 * scenario.offered.size() + 160);
    }
    std::vector<std::string> offered;
    for (const auto& entry : delegate->countdownController->entries) offered.push_back(entry.address);
    EXPECT_EQ(offered, scenario.offered);
    // Only a scenario with a flagged server is expected to look at the mounted volumes.
    EXPECT_EQ(!platform.record().details("mountedVolumes").empty(), scenario.volumesListed);
    // The whole records travel on, not only their addresses.
    for (const auto& entry : delegate->countdownController->entries)
        EXPECT_NE(std::find(scenario.servers.begin(), scenario.servers.end(), entry), scenario.servers.end());
}

// In these cases a mounted network volume covers a server when its name is the share name, decoded
// from percent escapes and with any trailing slash dropped. Share-1 does not cover Share. Share
// covers that share on every host. An address with no share path and one with a raw space stay
// offered. Offers keep stored order (Zeta before Alpha), and an unflagged favorite is skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoConnectTest,
    ::testing::Values(
        AutoConnectCase{"NoSavedServers", {}, {networkVolume("/Volumes/Share")}, {}, false},
        AutoConnectCase{"NoneFlagged",
                        {ServerEntry{"smb://nas/A", "", true, false}, ServerEntry{"smb://nas/B", "u", false, false}},
                        {},
                        {},
                        false},
        AutoConnectCase{"AllMounted",
                        {autoServer("smb://nas/A"), autoServer("smb://nas/B")},
                        {networkVolume("/Volumes/A"), networkVolume("/Volumes/B")},
                        {},
                        true},
        AutoConnectCase{"KeepsStoredOrderAndSkipsUnflagged",
                        {autoServer("smb://nas/Zeta"), ServerEntry{"smb://nas/Mid", "", true, false},
                         ServerEntry{"smb://nas/Alpha", "alice", true, true}},
                        {},
                        {"smb://nas/Zeta", "smb://nas/Alpha"},
                        true},
        AutoConnectCase{"MountedShareLeftOut",
                        {autoServer("smb://server/Share"), autoServer("smb://server/Other")},
                        {networkVolume("/Volumes/Share")},
                        {"smb://server/Other"},
                        true},
        AutoConnectCase{"NumberedMountDoesNotCount",
                        {autoServer("smb://server/Share")},
                        {networkVolume("/Volumes/Share-1")},
                        {"smb://server/Share"},
                        true},
        AutoConnectCase{"TrailingSlash", {autoServer("smb://server/Share/")}, {networkVolume("/Volumes/Share")}, {}, true},
        AutoConnectCase{"PercentEncodedShare",
                        {autoServer("smb://server/My%20Share")},
                        {networkVolume("/Volumes/My Share")},
                        {},
                        true},
        AutoConnectCase{"NoSharePath",
                        {autoServer("smb://server")},
                        {networkVolume("/Volumes/server")},
                        {"smb://server"},
                        true},
        AutoConnectCase{"SameShareNameOnAnotherHost",
                        {autoServer("smb://one/Share"), autoServer("smb://two/Share")},
                        {networkVolume("/Volumes/Share")},
                        {},
                        true},
        AutoConnectCase{"NotAUrl", {autoServer("smb://server/My Share")}, {networkVolume("/Volumes/My Share")},
                        {"smb://server/My Share"}, true},
        AutoConnectCase{"LocalVolumeDoesNotCount",
                        {autoServer("smb://server/Share")},
                        {localVolume("/Volumes/Share")},
                        {"smb://server/Share"},
                        true}),
    [](const ::testing::TestParamInfo<AutoConnectCase>& param) { return param.param.name; });

// Runs the real launch, so the countdown appears through the app's own start-up path.
class AutoConnectAtLaunchTest : public apptest::LaunchedAppTest {};

TEST_F(AutoConnectAtLaunchTest, TheFlaggedServerIsMountedWithItsPasswordWhenTheCountdownEnds) {
    // Mounted already has /Volumes/Mounted, so only Media is left to mount.
    ServerStore::save({ServerEntry{"smb://nas/Media", "alice", false, true}, autoServer("smb://nas/Mounted")});
    // The password exists only in the keychain, under the server's address as stored.
    platform.keychain().presetItem(KeychainHelper::kKeychainService, "smb://nas/Media", "s3cret");
    platform.files().addVolume(networkVolume("/Volumes/Mounted"));
    launch();
    // Draining runs the deferred block that `launch()` left queued, which opens the countdown.
    platform.clock().drain();

    const auto windows = platform.windows().visibleWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows.front()->title(), "自動接続");
    platform.clock().advance(2);
    // At 2 seconds nothing is mounted yet; the request appears once 3 seconds have passed.
    EXPECT_TRUE(platform.record().details("mountShare").empty());
    platform.clock().advance(1);
    // The password stays in the keychain: the request names its item.
    EXPECT_EQ(platform.record().details("mountShare"),
              std::vector<std::string>{"smb://nas/Media user=alice passwordItem=smb://nas/Media"});
    // The mount goes through the share-mounting request, so no URL, and no credentials, reach the
    // workspace.
    EXPECT_TRUE(platform.workspace().openedUrls().empty());
    // 1.5 seconds after the mount the countdown window has closed.
    platform.clock().advance(1.5);
    EXPECT_TRUE(platform.windows().visibleWindows().empty());
}

// Where the file manager reports the location a volume was mounted from (a
// GVfs mount on the desktop), a server whose root is mounted is not offered.
TEST_F(AutoConnectAtLaunchTest, AServerWhoseRootIsMountedIsNotOffered) {
    platform.files().setVolumesDirectoryPath(std::nullopt);
    ServerStore::save({autoServer("sftp://nas:2222/"), autoServer("ftp://nas:2121/")});
    auto volume = networkVolume("/run/user/0/gvfs/sftp:host=nas,port=2222", "nas");
    volume.urlForRemounting = platform::Url::parse("sftp://nas:2222/");
    platform.files().addVolume(volume);
    launch();
    platform.clock().drain();

    std::vector<std::string> offered;
    for (const auto& entry : delegate->countdownController->entries) offered.push_back(entry.address);
    EXPECT_EQ(offered, std::vector<std::string>{"ftp://nas:2121/"});
}

}  // namespace
}  // namespace lanterra
