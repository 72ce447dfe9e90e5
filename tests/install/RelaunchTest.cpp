// The restart: the shell line it hands over, and what that line does when a
// real /bin/sh runs it.

#include <fcntl.h>
#include <sys/file.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/AppDelegate.h"
#include "install/OrvaneRelaunch.h"
#include "install/ShellQuoting.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/TemporaryDirectory.h"

extern char** environ;

namespace lanterra {
namespace {

using ::testing::ElementsAre;

TEST(Relaunch, HandsTheDocumentedLineToTheShellThenTerminates) {
    headless::HeadlessPlatform platform;
    OrvaneRelaunch::relaunchCurrentApp();

    const std::string line =
        "(while /bin/kill -0 812 2>/dev/null; do /bin/sleep 0.1; done; /usr/bin/open '/Applications/Lanterra.app') &";
    EXPECT_THAT(platform.processLauncher().launches(),
                ElementsAre(headless::LaunchedProcess{"/bin/sh", {"-c", line}}));
    EXPECT_THAT(platform.record().events(), ElementsAre(headless::Event{"launch", "/bin/sh"}, headless::Event{"terminate", ""}));
    EXPECT_THAT(platform.application().terminationRequests(), ElementsAre(nullptr));
}

TEST(Relaunch, TheRestartItemRestartsThroughThePlatformsOpener) {
    headless::HeadlessPlatform platform;
    platform.processInfo().setProcessIdentifier(4242);
    platform.mainBundle().setBundlePath("/opt/My Apps/it's here");
    platform.processLauncher().setApplicationOpenerPath("/usr/bin/lanterra");
    auto delegate = std::make_shared<AppDelegate>();
    EXPECT_TRUE(delegate->performAction("restartApp", nullptr));
    ASSERT_EQ(platform.processLauncher().launches().size(), 1u);
    EXPECT_EQ(platform.processLauncher().launches()[0].arguments.at(1),
              "(while /bin/kill -0 4242 2>/dev/null; do /bin/sleep 0.1; done; /usr/bin/lanterra "
              "'/opt/My Apps/it'\\''s here') &");
    EXPECT_EQ(platform.application().terminationRequests().size(), 1u);
}

// Where the platform keeps an instance lock, the line waits for the lock,
// bounded, and never for the process.
TEST(Relaunch, WithAnInstanceLockTheLineWaitsForTheLockNotTheProcess) {
    headless::HeadlessPlatform platform;
    platform.processInfo().setProcessIdentifier(4242);
    platform.mainBundle().setBundlePath("/usr");
    platform.processLauncher().setApplicationOpenerPath("/usr/bin/lanterra");
    platform.processInfo().setInstanceLockPath("/run/user/1000/it's/lanterra.lock");
    OrvaneRelaunch::relaunchCurrentApp();

    const std::string line =
        "(/usr/bin/flock -w 10 '/run/user/1000/it'\\''s/lanterra.lock' /bin/true; /usr/bin/lanterra '/usr') &";
    EXPECT_THAT(platform.processLauncher().launches(), ElementsAre(headless::LaunchedProcess{"/bin/sh", {"-c", line}}));
    EXPECT_THAT(platform.application().terminationRequests(), ElementsAre(nullptr));
}

TEST(Relaunch, AShellThatCannotStartStillEndsTheProcess) {
    headless::HeadlessPlatform platform;
    platform.processLauncher().setLaunchFailure(platform::Error{"NSPOSIXErrorDomain", 2, "No such file or directory", {}});
    OrvaneRelaunch::relaunchCurrentApp();
    EXPECT_EQ(platform.processLauncher().launches().size(), 1u);
    EXPECT_THAT(platform.application().terminationRequests(), ElementsAre(nullptr));
    EXPECT_TRUE(platform.processLog().lines().empty());
}

TEST(ShellQuoting, WrapsInSingleQuotesAndSplicesEachQuote) {
    EXPECT_EQ(shellSingleQuote(""), "''");
    EXPECT_EQ(shellSingleQuote("a b"), "'a b'");
    EXPECT_EQ(shellSingleQuote("it's"), "'it'\\''s'");
    EXPECT_EQ(shellCommandWord("/usr/bin/open"), "/usr/bin/open");
    EXPECT_EQ(shellCommandWord("/opt/a b/lanterra"), "'/opt/a b/lanterra'");
    EXPECT_EQ(shellCommandWord("/opt/$x/lanterra"), "'/opt/$x/lanterra'");
    EXPECT_EQ(shellCommandWord(""), "''");
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A program standing in for the opener: it writes whether process $WATCHED
// was still there when it ran, then each of its arguments ended by a NUL.
void writeRecordingOpener(const std::filesystem::path& opener, const std::filesystem::path& record, int watched) {
    std::ofstream script(opener);
    script << "#!/bin/sh\n"
           << "if /bin/kill -0 " << watched << " 2>/dev/null; then s=alive; else s=gone; fi\n"
           << "printf '%s\\0' \"$s\" \"$@\" > " << shellSingleQuote(record.string()) << "\n";
    script.close();
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
}

class RelaunchThroughShellTest : public ::testing::TestWithParam<std::string> {
protected:
    desktop::testsupport::TemporaryDirectory directory;
};

// The line waits for a process that is still running when the shell starts
// (a child blocked on a pipe), reopens the bundle only once it is gone and
// reaped, passes the path as one argument, byte for byte, and runs nothing
// that the path spells.
TEST_P(RelaunchThroughShellTest, ReopensExactlyThatPathOnceTheProcessHasGone) {
    const std::filesystem::path root = directory.path();
    const std::filesystem::path openerDirectory = root / "open's $dir";
    std::filesystem::create_directories(openerDirectory);
    const std::filesystem::path opener = openerDirectory / "opener";
    const std::filesystem::path record = root / "record";
    const std::string bundlePath = std::string(GetParam());

    int pipeEnds[2];
    ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);  // the shell must not hold the write end
    const pid_t waited = ::fork();
    ASSERT_GE(waited, 0);
    if (waited == 0) {
        ::close(pipeEnds[1]);
        char byte;
        while (::read(pipeEnds[0], &byte, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(pipeEnds[0]);
    writeRecordingOpener(opener, record, waited);

    const std::string line = OrvaneRelaunch::relaunchCommandLine(waited, opener.string(), bundlePath);
    // The shell waits for the background subshell here, so the test need not.
    std::vector<std::string> arguments = {"-c", line + " wait"};
    pid_t shell = 0;
    std::vector<char*> argv = {const_cast<char*>("/bin/sh"), arguments[0].data(), arguments[1].data(), nullptr};
    // In the temporary directory, where a command smuggled in by the path
    // would leave its "pwned" file.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, root.c_str());
    const int spawned = posix_spawn(&shell, "/bin/sh", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0);

    // Only now may the watched process end; it is reaped so that it is gone.
    ::close(pipeEnds[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(waited, &status, 0), waited);
    ASSERT_EQ(::waitpid(shell, &status, 0), shell);
    ASSERT_TRUE(WIFEXITED(status));

    EXPECT_EQ(readFile(record), std::string("gone\0", 5) + bundlePath + std::string("\0", 1));
    EXPECT_FALSE(std::filesystem::exists(root / "pwned"));
}

// Whether someone waits for the flock on the file `path` (a line of
// /proc/locks marked "->" on its inode).
bool someoneWaitsForLock(const std::filesystem::path& path) {
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) return false;
    std::ifstream locks("/proc/locks");
    std::string line;
    const std::string inode = ":" + std::to_string(file.st_ino) + " ";
    while (std::getline(locks, line))
        if (line.find("-> FLOCK") != std::string::npos && line.find(inode) != std::string::npos) return true;
    return false;
}

// The old instance stays alive (this test process) with a thread that never
// ends, as one stuck on a share would; the line reopens as soon as the lock
// is let go, without waiting for the process.
TEST_P(RelaunchThroughShellTest, WithALockReopensOnceTheLockIsFreeWhileTheOldProcessStillRuns) {
    const std::filesystem::path root = directory.path();
    const std::filesystem::path opener = root / "opener";
    const std::filesystem::path record = root / "record";
    const std::filesystem::path lock = root / "it's $lock";
    const std::string bundlePath = std::string(GetParam());

    const int held = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    {
        std::ofstream script(opener);
        script << "#!/bin/sh\n"
               << "if /usr/bin/flock -n " << shellSingleQuote(lock.string()) << " /bin/true; then l=free; else l=held; fi\n"
               << "if /bin/kill -0 " << ::getpid() << " 2>/dev/null; then s=alive; else s=gone; fi\n"
               << "printf '%s\\0' \"$l\" \"$s\" \"$@\" > " << shellSingleQuote(record.string()) << "\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);

    const std::string line = OrvaneRelaunch::relaunchCommandLine(::getpid(), opener.string(), bundlePath, lock.string());
    std::vector<std::string> arguments = {"-c", line + " wait"};
    std::vector<char*> argv = {const_cast<char*>("/bin/sh"), arguments[0].data(), arguments[1].data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, root.c_str());
    pid_t shell = 0;
    const int spawned = posix_spawn(&shell, "/bin/sh", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0);

    // Let go only once the line is seen waiting for the lock (bounded).
    bool waiting = false;
    for (int attempt = 0; attempt < 200000 && !waiting; ++attempt) {
        waiting = someoneWaitsForLock(lock);
        if (!waiting) std::this_thread::yield();
    }
    ::close(held);
    int status = 0;
    ASSERT_EQ(::waitpid(shell, &status, 0), shell);
    ASSERT_TRUE(waiting) << "the line did not wait for the lock";

    EXPECT_EQ(readFile(record), std::string("free\0alive\0", 11) + bundlePath + std::string("\0", 1));
    EXPECT_FALSE(std::filesystem::exists(root / "pwned"));
}

INSTANTIATE_TEST_SUITE_P(Paths, RelaunchThroughShellTest,
                         ::testing::Values("/Applications/Lanterra.app", "/opt/My Apps/Lanterra",
                                           "/opt/it's/Lanterra", "/opt/\"quoted\"/Lanterra",
                                           "/opt/$(touch pwned)/$HOME/Lanterra", "/opt/`touch pwned`/Lanterra",
                                           "/opt/line\nbreak; touch pwned/Lanterra", "/opt/'; touch pwned; '/L",
                                           "/opt/\\'\\\\/L"));

}  // namespace
}  // namespace lanterra
