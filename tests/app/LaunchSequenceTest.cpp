// The launch sequence: what happens, and in which order, from the entry
// point to the deferred launch block.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/LanterraApp.h"
#include "autoconnect/AutoConnectCountdownWindowController.h"
#include "servers/ServerStore.h"

namespace lanterra {
namespace {

using apptest::DefaultsReadWatcher;
using apptest::LaunchedAppTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kMoveSuppressKey = "moveToApplicationsFolderAlertSuppress";
const std::string kAllGrantedKey = "ConnectPermissionsAllGranted";
const std::string kServersKey = "AutoConnectServersV3";

// A read of the defaults and what existed when it happened.
struct Read {
    std::string key;
    size_t statusItems;
    int statusMenuItems;  // -1 without a status menu
    bool operator==(const Read&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Read& read) {
    return out << read.key << " (status items " << read.statusItems << ", menu items " << read.statusMenuItems
               << ")";
}

class LaunchSequenceTest : public LaunchedAppTest {
protected:
    // Records every defaults read with the state of the status item then.
    std::vector<Read> reads;
    DefaultsReadWatcher watcher{platform, [this](const std::string& key) {
                                    auto items = platform.systemStatusBar().statusItems();
                                    auto menu = items.empty() ? nullptr : items.front()->menu();
                                    reads.push_back(Read{key, items.size(), menu ? menu->numberOfItems() : -1});
                                }};
};

TEST_F(LaunchSequenceTest, RunsTheChecksInOrderAroundTheStatusItem) {
    ServerStore::save({ServerEntry{"smb://nas/Share", "", false, true}});
    reads.clear();

    launch();
    // The move check ran before the status item existed; building the menu
    // read the saved servers. The deferred block has not run yet, but the
    // menu is already complete.
    const int builtMenu = statusMenu().numberOfItems();
    EXPECT_EQ(builtMenu, 14);  // no volume, no favourite: the fixed rows and "（なし）"
    EXPECT_EQ(platform.clock().queuedBlockCount(), 1u);
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0], (Read{kMoveSuppressKey, 0, -1}));
    EXPECT_EQ(reads[1].key, kServersKey);
    EXPECT_EQ(reads[1].statusItems, 1u);

    platform.clock().drain();
    // In the block: the access check first, then the auto-connect decision.
    ASSERT_EQ(reads.size(), 4u);
    EXPECT_EQ(reads[2], (Read{kAllGrantedKey, 1, builtMenu}));
    EXPECT_EQ(reads[3], (Read{kServersKey, 1, builtMenu}));
    ASSERT_EQ(delegate->countdownController->entries.size(), 1u);
    EXPECT_EQ(delegate->countdownController->entries[0].address, "smb://nas/Share");
}

TEST_F(LaunchSequenceTest, CreatesTheUpdaterStartedBeforeLaunching) {
    // The fixture's delegate made it; launching makes no other.
    launch();
    auto updaters = platform.updaters();
    ASSERT_EQ(updaters.size(), 1u);
    EXPECT_TRUE(updaters[0]->isStarted());
    EXPECT_EQ(delegate->updaterController, updaters[0]);
    EXPECT_EQ(delegate->itemLimit, 300);
    const auto& events = platform.record().events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().kind, "updater.create");
    EXPECT_EQ(events.front().detail, "startingUpdater=true");
}

TEST_F(LaunchSequenceTest, TheDeferredBlockDoesNothingOnceTheDelegateIsGone) {
    ServerStore::save({ServerEntry{"smb://nas/Share", "", false, true}});
    launch();
    reads.clear();
    std::weak_ptr<AppDelegate> gone = delegate;
    delegate.reset();
    ASSERT_TRUE(gone.expired());

    platform.clock().drain();
    EXPECT_THAT(reads, IsEmpty());
    EXPECT_THAT(platform.record().details("mountedVolumes"), ::testing::SizeIs(1));  // the first build's only
}

TEST_F(LaunchSequenceTest, SetsTitleAndToolTipOnTheButton) {
    launch();
    auto& item = statusItem();
    EXPECT_EQ(item.length(), platform::variableStatusItemLength);
    EXPECT_EQ(item.title(), "\u2318K");
    EXPECT_EQ(item.toolTip(), "Finder のサーバへ接続 / 接続中のサーバを展開");
    EXPECT_EQ(delegate->statusItem, platform.systemStatusBar().statusItems().front());
    EXPECT_EQ(statusMenu().delegate(), delegate);
}

TEST_F(LaunchSequenceTest, WithoutAButtonLaunchStillCompletesWithTheMenuAttached) {
    platform.systemStatusBar().setStatusItemsHaveButton(false);
    launch();
    platform.clock().drain();

    auto& item = statusItem();
    EXPECT_FALSE(item.hasButton());
    ASSERT_NE(item.menu(), nullptr);
    EXPECT_EQ(statusMenu().itemAt(0)->title(), "サーバへ接続…");
    // The menu works: opening it rebuilds it for the user.
    const auto builds = platform.record().details("mountedVolumes").size();
    openStatusMenu();
    EXPECT_EQ(platform.record().details("mountedVolumes").size(), builds + 1);
    EXPECT_TRUE(platform.menus().isOpen(statusMenu()));
}

TEST_F(LaunchSequenceTest, QuitAsksForOneTerminationWithoutSender) {
    launch();
    platform.clock().drain();
    auto& menu = openStatusMenu();
    auto quit = menu.items().back();
    ASSERT_EQ(quit->action(), "quit");

    platform.menus().choose(*quit);
    EXPECT_THAT(platform.application().terminationRequests(), ElementsAre(nullptr));
}

TEST(LanterraAppTest, MainRunsTheApplicationAsAnAccessoryAndReleasesTheDelegateAtTheEnd) {
    headless::HeadlessPlatform platform;
    std::vector<std::string> reads;
    DefaultsReadWatcher watcher(platform, [&](const std::string& key) { reads.push_back(key); });

    LanterraApp::main();
    EXPECT_TRUE(platform.application().hasRun());
    EXPECT_EQ(platform.application().activationPolicy(), platform::ActivationPolicy::accessory);
    ASSERT_EQ(platform.systemStatusBar().statusItems().size(), 1u);
    auto menu = platform.systemStatusBar().statusItems().front()->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_GT(menu->numberOfItems(), 0);
    EXPECT_EQ(platform.updaters().size(), 1u);

    // Here the run returns at once, so the delegate has gone before the
    // launch block runs: it must do nothing.
    EXPECT_EQ(menu->delegate(), nullptr);
    reads.clear();
    platform.clock().drain();
    EXPECT_THAT(reads, IsEmpty());
}

}  // namespace
}  // namespace lanterra
