/*
 * Checks the desktop platform against the Qt application the test program already runs. Building a
 * platform must install it as the current platform without replacing that application, and
 * destroying it must uninstall it. It must run scripts and pass the connect-to-server keystroke to
 * the registered handler. A termination signal or request must end the event loop and give up the
 * single-instance lock. The fixture points XDG_CONFIG_HOME at a fresh temporary directory for each
 * test and restores it afterwards, so nothing a platform saves lands in the real configuration.
 */
#include "platform/desktop/DesktopPlatform.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

#include <QCoreApplication>

#include "support/TemporaryDirectory.h"
#include "platform/desktop/services/system/DesktopBundle.h"
#include "platform/desktop/services/system/PackageManagerUpdater.h"
#include "platform/desktop/runtime/QtApplication.h"
#include "platform/desktop/runtime/SingleInstance.h"
#include "platform/desktop/tray/TrayStatusBar.h"

namespace lanterra::desktop {
namespace {

// A platform built on the test program's own Qt application, with its
// settings in a fresh directory.
class DesktopPlatformTest : public ::testing::Test {
protected:
    // The earlier value is saved so TearDown can restore it; when the variable was unset the
    // optional stays empty, and TearDown then unsets it instead of setting it to an empty string.
    void SetUp() override {
        const char* previous = std::getenv("XDG_CONFIG_HOME");
        if (previous) previousConfigHome_ = previous;
        ::setenv("XDG_CONFIG_HOME", home_.path().c_str(), 1);
    }
    void TearDown() override {
        if (previousConfigHome_)
            ::setenv("XDG_CONFIG_HOME", previousConfigHome_->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }

    // A command line for the platform: name holds the eight letters plus the terminating null, and
    // argv ends in a null pointer as a C command line does.
    int argc = 1;
    char name[9] = "lanterra";
    char* argv[2] = {name, nullptr};

private:
    testsupport::TemporaryDirectory home_;
    std::optional<std::string> previousConfigHome_;
};

// The inner block ends the platform's lifetime, so the checks after it see the state once the
// platform is gone.
TEST_F(DesktopPlatformTest, InstallsItselfOnTheExistingQtApplicationAndUninstallsWhenGone) {
    QCoreApplication* existing = QCoreApplication::instance();
    {
        DesktopPlatform platform(argc, argv);
        EXPECT_EQ(QCoreApplication::instance(), existing);
        ASSERT_TRUE(platform::isInstalled());
        EXPECT_EQ(&platform::current(), &platform);

        EXPECT_NE(dynamic_cast<QtApplication*>(&platform.application()), nullptr);
        EXPECT_NE(dynamic_cast<TrayStatusBar*>(&platform.systemStatusBar()), nullptr);
        EXPECT_NE(dynamic_cast<DesktopBundle*>(&platform.mainBundle()), nullptr);
        EXPECT_TRUE(platform.accessibilityTrust().isProcessTrusted());

        // With true, the updater it returns is expected to be started already.
        auto updater = platform.makeStandardUpdaterController(true);
        ASSERT_NE(dynamic_cast<PackageManagerUpdater*>(updater.get()), nullptr);
        EXPECT_TRUE(updater->isStarted());
        // The version read through the bundle key must be the Qt application's version.
        EXPECT_EQ(platform.mainBundle().infoDictionaryValue("CFBundleShortVersionString"),
                  QCoreApplication::applicationVersion().toStdString());
    }
    EXPECT_FALSE(platform::isInstalled());
    EXPECT_EQ(QCoreApplication::instance(), existing);
}

TEST_F(DesktopPlatformTest, RunsScriptsAndHandsTheConnectToServerShortcutToItsHandler) {
    DesktopPlatform platform(argc, argv);
    auto probe = platform.makeAppleScript("tell application \"Finder\" to return name");
    ASSERT_NE(probe, nullptr);
    const auto answered = probe->executeAndReturnError();
    ASSERT_TRUE(answered.result.has_value());
    EXPECT_EQ(answered.result->stringValue(), "Finder");

    int requests = 0;
    platform.setConnectToServerHandler([&] { ++requests; });
    // The script activates an application and sends Command-K. It must finish without an error and
    // call the registered handler exactly once.
    auto shortcut = platform.makeAppleScript(
        "tell application \"Finder\" to activate\n"
        "tell application \"System Events\" to keystroke \"k\" using command down");
    EXPECT_FALSE(shortcut->executeAndReturnError().error.has_value());
    EXPECT_EQ(requests, 1);
}

TEST_F(DesktopPlatformTest, BeingToldToTerminateEndsTheEventLoopInOrder) {
    DesktopPlatform platform(argc, argv);
    // The signal is raised from a queued task, so it arrives once run() has started the event
    // loop; run() returning at all shows the loop ended, and isTerminating() shows it ended
    // through the terminate path.
    platform.mainQueue().async([] { std::raise(SIGTERM); });
    platform.application().run();
    EXPECT_TRUE(dynamic_cast<QtApplication&>(platform.application()).isTerminating());
}

// The restart waits for the instance lock, not for the process: told to
// end, the platform lets go of the lock and the socket before the event loop
// has even answered, so the next instance can start while this one ends.
TEST_F(DesktopPlatformTest, BeingToldToTerminateLetsGoOfTheInstanceLockFirst) {
    // A runtime directory of its own, so the lock file is made in an empty place; the earlier
    // XDG_RUNTIME_DIR is put back at the end of the test.
    testsupport::TemporaryDirectory runtime;
    const char* previous = std::getenv("XDG_RUNTIME_DIR");
    const std::optional<std::string> previousRuntime = previous ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    {
        DesktopPlatform platform(argc, argv);
        ASSERT_TRUE(platform.claimSingleInstance());
        EXPECT_EQ(platform.processInfo().instanceLockPath(), runtime / "lanterra.lock");
        SingleInstance next(runtime.path());
        // While this platform holds the lock, a second claim fails.
        EXPECT_FALSE(next.claim());

        // terminate is called without any event loop running, yet the lock path must already be
        // cleared and the next claim must succeed at once.
        platform.application().terminate(nullptr);
        EXPECT_EQ(platform.processInfo().instanceLockPath(), std::nullopt);
        EXPECT_TRUE(next.claim());
    }
    if (previousRuntime)
        ::setenv("XDG_RUNTIME_DIR", previousRuntime->c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace lanterra::desktop
