// A share whose server stops answering, for real: two FUSE file systems of
// the tests' own, both seen as SSH shares, one of them stalled. The status
// menu still opens, the stalled share's submenu waits with its placeholder,
// the other share browses, and releasing the stall fills the waiting
// submenu. The utility's own code runs with the desktop's file manager,
// workspace, main queue and worker pool; menus and the dwell's clock are
// the in-memory ones, so the test opens menus and moves time itself.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/DirectoryMenu.h"
#include "platform/desktop/mounts/MountInfo.h"
#include "platform/desktop/mounts/MountTableCache.h"
#include "platform/desktop/mounts/VolumeUnmounter.h"
#include "platform/desktop/runtime/QtMainQueue.h"
#include "platform/desktop/runtime/WorkerPool.h"
#include "platform/desktop/services/workspace/DesktopWorkspace.h"
#include "platform/desktop/services/files/LinuxFileManager.h"
#include "platform/headless/OverridingPlatform.h"
#include "support/EventLoop.h"
#include "support/StallingShare.h"
#include "support/TemporaryDirectory.h"

namespace lanterra {
namespace {

using namespace std::chrono_literals;

using desktop::testsupport::StallingShare;
using desktop::testsupport::Watchdog;

std::vector<std::string> titles(const platform::Menu& menu) {
    std::vector<std::string> result;
    for (const auto& item : menu.items()) result.push_back(item->isSeparatorItem() ? "---" : item->title());
    return result;
}

std::shared_ptr<platform::MenuItem> itemTitled(const platform::Menu& menu, const std::string& title) {
    for (const auto& item : menu.items()) {
        if (item->title() == title) return item;
    }
    return nullptr;
}

class StalledShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "mounting the test file system needs root";
        stalled = std::make_unique<StallingShare>(directory.makeDirectory("Stalled"));
        working = std::make_unique<StallingShare>(directory.makeDirectory("Working"));
        ASSERT_TRUE(stalled->mounted() && working->mounted()) << "the test file system did not mount";

        platform.fileManagerOverride = &fileManager;
        platform.workspaceOverride = &workspace;
        platform.shareMountingOverride = &workspace;
        platform.mainQueueOverride = &mainQueue;
        platform.backgroundWorkOverride = &pool;
    }

    // Opens the submenu of `item` in the open status menu and lets the
    // dwell pass.
    DirectoryMenu& dwellOn(platform::MenuItem& item) {
        base.menus().openSubmenu(item);
        base.clock().advance(0.5);
        return static_cast<DirectoryMenu&>(*item.submenu());
    }

    desktop::testsupport::TemporaryDirectory directory;
    headless::HeadlessPlatform base;
    headless::OverridingPlatform platform{base};
    desktop::LinuxFileManager fileManager{"/proc/self/mountinfo", nullptr};
    desktop::DesktopWorkspace workspace;
    desktop::QtMainQueue mainQueue;
    desktop::WorkerPool pool{mainQueue};
    // Last, so they are unmounted first, released before anything that a
    // listing still on its way uses goes.
    std::unique_ptr<StallingShare> stalled;
    std::unique_ptr<StallingShare> working;
};

TEST_F(StalledShareTest, TheMenuOpensTheOtherShareBrowsesAndTheStalledOneFillsWhenItAnswers) {
    ASSERT_TRUE(stalled->stall());
    Watchdog watchdog(*stalled, 60s);

    auto delegate = std::make_shared<AppDelegate>();
    auto statusMenu = std::make_shared<platform::Menu>("status");
    statusMenu->setDelegate(delegate);
    base.menus().openMenu(*statusMenu);  // builds the menu on this thread
    auto stalledItem = itemTitled(*statusMenu, "Stalled");
    auto workingItem = itemTitled(*statusMenu, "Working");
    ASSERT_NE(stalledItem, nullptr);
    ASSERT_NE(workingItem, nullptr);
    EXPECT_EQ(stalledItem->image()->name, "folder-remote");

    auto& waiting = dwellOn(*stalledItem);
    desktop::testsupport::drainPostedEvents();
    EXPECT_EQ(titles(waiting), std::vector<std::string>{"\u2026"});
    EXPECT_FALSE(waiting.loaded);
    base.menus().closeMenu(waiting);

    auto& browsing = dwellOn(*workingItem);
    ASSERT_TRUE(desktop::testsupport::runUntil([&] { return browsing.loaded; }, 20s));
    EXPECT_EQ(titles(browsing), (std::vector<std::string>{workspace.fileManagerName() + "で開く", "---", "Documents", "notes.txt"}));
    base.menus().closeMenu(browsing);

    // Back on the stalled share: it waits again, for the same listing.
    auto& again = dwellOn(*stalledItem);
    EXPECT_EQ(&again, &waiting);
    EXPECT_EQ(titles(again), std::vector<std::string>{"\u2026"});
    ASSERT_TRUE(stalled->release());
    ASSERT_TRUE(desktop::testsupport::runUntil([&] { return again.loaded; }, 20s));
    EXPECT_EQ(titles(again), (std::vector<std::string>{workspace.fileManagerName() + "で開く", "---", "Documents", "notes.txt"}));
    EXPECT_EQ(pool.threadCount(), 2u) << "the stalled folder was read once, the working one once";

    EXPECT_FALSE(watchdog.disarm()) << "the main thread waited on the stalled share";
    base.menus().closeAll();
}

bool isMountPoint(const std::string& path) {
    const auto table = desktop::readMountInfo("/proc/self/mountinfo");
    if (!table) return false;
    for (const auto& entry : *table)
        if (entry.mountPoint == path) return true;
    return false;
}

// Eject while the share does not answer and a listing of the utility's own
// is stuck inside it (which keeps it busy): the share is unmounted all the
// same, lazily, within a few seconds, and nothing waits on the main thread.
TEST_F(StalledShareTest, EjectingTheStalledShareUnmountsItWhileAListingIsStuckInIt) {
    ASSERT_TRUE(stalled->stall());
    Watchdog watchdog(*stalled, 60s);
    const auto root = platform::Url::fileUrl(stalled->mountPoint(), true);
    pool.run<std::size_t>(
        "stuck listing", "volume", [this, root] {
            auto entries = fileManager.entriesOfDirectory(root, 0);
            return entries ? entries->size() : std::size_t{0};
        },
        [](const std::size_t&) {});
    ASSERT_TRUE(stalled->awaitHeldRequest());

    desktop::MountTableCache mounts("/proc/self/mountinfo");
    desktop::VolumeUnmounter unmounter(mounts, 1000ms);
    unmounter.setShowsNotices(false);
    std::optional<std::optional<platform::Error>> outcome;
    unmounter.unmount(root, [&](std::optional<platform::Error> error) { outcome = std::move(error); });
    ASSERT_TRUE(desktop::testsupport::runUntil([&] { return outcome.has_value(); }, 30s));
    EXPECT_FALSE(*outcome) << (*outcome)->fullDescription();
    EXPECT_FALSE(isMountPoint(stalled->mountPoint()));
    EXPECT_FALSE(watchdog.disarm()) << "the main thread waited on the stalled share";
}

}  // namespace
}  // namespace lanterra
