// Starting children on Linux, and the program that reopens the utility.

#include "platform/desktop/services/system/LinuxProcessLauncher.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QFileSystemWatcher>

#include "support/EventLoop.h"
#include "support/TemporaryDirectory.h"

namespace lanterra::desktop {
namespace {

TEST(LinuxProcessLauncher, StartsTheProgramWithItsArgumentsWithoutWaiting) {
    testsupport::TemporaryDirectory directory;
    QFileSystemWatcher watcher({QString::fromStdString(directory.path())});
    const std::string made = directory / "made by the child";
    LinuxProcessLauncher launcher;
    EXPECT_EQ(launcher.launch("/usr/bin/touch", {made}), std::nullopt);
    EXPECT_TRUE(testsupport::runUntil([&] { return std::filesystem::exists(made); }, std::chrono::seconds(30)));
}

TEST(LinuxProcessLauncher, AProgramThatIsNotThereIsAnError) {
    LinuxProcessLauncher launcher;
    const auto error = launcher.launch("/nonexistent/program", {});
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, ENOENT);
    EXPECT_EQ(error->details.at("NSFilePath"), "/nonexistent/program");
}

TEST(LinuxProcessLauncher, ReopensWithThisVeryProgramNeverDebiansOpen) {
    LinuxProcessLauncher launcher;
    const std::string opener = launcher.applicationOpenerPath();
    EXPECT_EQ(opener, std::filesystem::canonical("/proc/self/exe").string());
    EXPECT_NE(opener, "/usr/bin/open");
}

}  // namespace
}  // namespace lanterra::desktop
