// Starting children on Linux, and the program that reopens the utility.

#include "platform/desktop/services/system/LinuxProcessLauncher.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include <QFileSystemWatcher>

#include "platform/desktop/runtime/QtMainQueue.h"
#include "support/EventLoop.h"
#include "support/TemporaryDirectory.h"
#include "support/contracts/ProcessLauncherContract.h"

namespace lanterra::desktop {
namespace {

// Real children: small shell programs in a temporary directory.
struct LinuxProcessLauncherHarness {
    platform::ProcessLauncher& launcher() { return processes; }
    // Writes a shell script that exits with the given status and makes it runnable by its owner
    // only (0700); the status is part of the name, so different statuses get different scripts in
    // the same directory.
    std::string programExitingWith(int status) {
        const std::string name = "exits-with-" + std::to_string(status);
        const std::string path = directory.write(name, "#!/bin/sh\nexit " + std::to_string(status) + "\n");
        ::chmod(path.c_str(), 0700);
        return path;
    }
    // A path inside the temporary directory that is never written.
    std::string missingProgram() { return directory / "not-there"; }
    platform::MainQueue& mainQueue() { return queue; }
    // Waits up to 30 seconds for the condition through the shared event-loop helper.
    bool runUntil(const std::function<bool()>& condition) {
        return testsupport::runUntil(condition, std::chrono::seconds(30));
    }

    testsupport::TemporaryDirectory directory;
    LinuxProcessLauncher processes;
    QtMainQueue queue;
};

TEST(LinuxProcessLauncher, StartsTheProgramWithItsArgumentsWithoutWaiting) {
    testsupport::TemporaryDirectory directory;
    QFileSystemWatcher watcher({QString::fromStdString(directory.path())});
    const std::string made = directory / "made by the child";
    LinuxProcessLauncher launcher;
    // nullopt means the child was started; launch returns without waiting, so the test polls until
    // the file the child makes appears.
    EXPECT_EQ(launcher.launch("/usr/bin/touch", {made}), std::nullopt);
    EXPECT_TRUE(testsupport::runUntil([&] { return std::filesystem::exists(made); }, std::chrono::seconds(30)));
}

TEST(LinuxProcessLauncher, AProgramThatIsNotThereIsAnError) {
    LinuxProcessLauncher launcher;
    const auto error = launcher.launch("/nonexistent/program", {});
    ASSERT_TRUE(error);
    // A missing program is reported by launch itself with errno ENOENT and the path under
    // NSFilePath, not as a child exit status.
    EXPECT_EQ(error->code, ENOENT);
    EXPECT_EQ(error->details.at("NSFilePath"), "/nonexistent/program");
}

TEST(LinuxProcessLauncher, ReopensWithThisVeryProgramNeverDebiansOpen) {
    LinuxProcessLauncher launcher;
    const std::string opener = launcher.applicationOpenerPath();
    // The opener is the canonical path of the running executable, as read through /proc/self/exe,
    // so reopening starts this same binary and never /usr/bin/open.
    EXPECT_EQ(opener, std::filesystem::canonical("/proc/self/exe").string());
    EXPECT_NE(opener, "/usr/bin/open");
}

}  // namespace
}  // namespace lanterra::desktop

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, ProcessLauncherContract, desktop::LinuxProcessLauncherHarness);
}  // namespace lanterra::testsupport
