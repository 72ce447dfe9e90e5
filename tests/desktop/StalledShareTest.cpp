// A share whose server stops answering, for real: two FUSE file systems of
// the tests' own, both seen as SSH shares, one of them stalled. The status
// menu still opens, the stalled share's submenu waits with its placeholder,
// the other share browses, and releasing the stall fills the waiting
// submenu. The utility's own code runs with the desktop's file manager,
// workspace, main queue and worker pool; menus and the dwell's clock are
// the in-memory ones, so the test opens menus and moves time itself.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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
#include "support/TemporaryDirectory.h"
#include "StallFsPath.h"

namespace lanterra {
namespace {

using namespace std::chrono_literals;

// One mount of the stalling file system, seen as an SSH share
// ("fuse.sshfs"). Unmounted when it goes, stalled or not.
class StallingShare {
public:
    explicit StallingShare(std::string mountPoint) : mountPoint_(std::move(mountPoint)) {
        int output[2];
        if (::pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ == 0) {
            // Ends with the test process, whatever happens to it.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::dup2(output[1], STDOUT_FILENO);
            ::execl(LANTERRA_TEST_STALLFS, LANTERRA_TEST_STALLFS, mountPoint_.c_str(), "-o",
                    "fsname=lanterra-stall:/srv,subtype=sshfs", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(output[1]);
        output_ = output[0];
        mounted_ = awaitWord('M');
    }
    ~StallingShare() {
        release();
        // Lazily: a share still stalled could not be unmounted otherwise.
        ::umount2(mountPoint_.c_str(), MNT_DETACH);
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0) ::close(output_);
    }
    StallingShare(const StallingShare&) = delete;
    StallingShare& operator=(const StallingShare&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& mountPoint() const { return mountPoint_; }
    bool stall() { return signal(SIGUSR1, 'S'); }
    bool release() { return signal(SIGUSR2, 'R'); }
    // Waits until a request is held by the stall.
    bool awaitHeldRequest() { return awaitWord('W'); }

private:
    bool signal(int number, char acknowledgement) {
        if (pid_ <= 0 || ::kill(pid_, number) != 0) return false;
        return awaitWord(acknowledgement);
    }
    // Waits (generously) for the file system to say `word`.
    bool awaitWord(char word) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd wait{output_, POLLIN, 0};
            if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
            char said = 0;
            if (::read(output_, &said, 1) != 1) return false;
            if (said == word) return true;
        }
    }

    std::string mountPoint_;
    pid_t pid_ = -1;
    int output_ = -1;
    bool mounted_ = false;
};

// Releases the stalled share if the test has not finished in time, so that
// a main thread stuck on the share fails the test instead of hanging it.
class Watchdog {
public:
    Watchdog(StallingShare& share, std::chrono::seconds limit)
        : thread_([this, &share, limit] {
              std::unique_lock lock(mutex_);
              if (!finished_.wait_for(lock, limit, [this] { return done_; })) {
                  fired_ = true;
                  share.release();
              }
          }) {}
    ~Watchdog() { disarm(); }
    // True when it had to release the share.
    bool disarm() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        finished_.notify_all();
        if (thread_.joinable()) thread_.join();
        return fired_;
    }

private:
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    bool fired_ = false;
    std::thread thread_;
};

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
        platform.mainQueueOverride = &mainQueue;
        platform.backgroundWorkOverride = &pool;
    }

    // Opens the submenu of `item` in the open status menu and lets the
    // dwell pass.
    DirectoryMenu& dwellOn(platform::MenuItem& item) {
        base.openSubmenu(item);
        base.advance(0.5);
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

TEST_F(StalledShareTest, theMenuOpensTheOtherShareBrowsesAndTheStalledOneFillsWhenItAnswers) {
    ASSERT_TRUE(stalled->stall());
    Watchdog watchdog(*stalled, 60s);

    auto delegate = std::make_shared<AppDelegate>();
    auto statusMenu = std::make_shared<platform::Menu>("status");
    statusMenu->setDelegate(delegate);
    base.openMenu(*statusMenu);  // builds the menu on this thread
    auto stalledItem = itemTitled(*statusMenu, "Stalled");
    auto workingItem = itemTitled(*statusMenu, "Working");
    ASSERT_NE(stalledItem, nullptr);
    ASSERT_NE(workingItem, nullptr);
    EXPECT_EQ(stalledItem->image()->name, "folder-remote");

    auto& waiting = dwellOn(*stalledItem);
    desktop::testsupport::drainPostedEvents();
    EXPECT_EQ(titles(waiting), std::vector<std::string>{"\u2026"});
    EXPECT_FALSE(waiting.loaded);
    base.closeMenu(waiting);

    auto& browsing = dwellOn(*workingItem);
    ASSERT_TRUE(desktop::testsupport::runUntil([&] { return browsing.loaded; }, 20s));
    EXPECT_EQ(titles(browsing), (std::vector<std::string>{workspace.fileManagerName() + "で開く", "---", "Documents", "notes.txt"}));
    base.closeMenu(browsing);

    // Back on the stalled share: it waits again, for the same listing.
    auto& again = dwellOn(*stalledItem);
    EXPECT_EQ(&again, &waiting);
    EXPECT_EQ(titles(again), std::vector<std::string>{"\u2026"});
    ASSERT_TRUE(stalled->release());
    ASSERT_TRUE(desktop::testsupport::runUntil([&] { return again.loaded; }, 20s));
    EXPECT_EQ(titles(again), (std::vector<std::string>{workspace.fileManagerName() + "で開く", "---", "Documents", "notes.txt"}));
    EXPECT_EQ(pool.threadCount(), 2u) << "the stalled folder was read once, the working one once";

    EXPECT_FALSE(watchdog.disarm()) << "the main thread waited on the stalled share";
    base.closeAllMenus();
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
TEST_F(StalledShareTest, ejectingTheStalledShareUnmountsItWhileAListingIsStuckInIt) {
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
