// One utility per session: the lock and socket in a real temporary runtime
// directory, within one process and between real processes of the program.

#include "platform/desktop/runtime/SingleInstance.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QFileSystemWatcher>
#include <QProcess>
#include <QProcessEnvironment>

#include "support/EventLoop.h"
#include "support/TemporaryDirectory.h"

namespace lanterra::desktop {
namespace {

using testsupport::runUntil;

class SingleInstanceTest : public ::testing::Test {
protected:
    testsupport::TemporaryDirectory runtime;
};

TEST_F(SingleInstanceTest, ALaterStartGivesWayAndTellsTheRunningOne) {
    SingleInstance first(runtime.path());
    int activations = 0;
    first.setActivationHandler([&] { ++activations; });
    ASSERT_TRUE(first.claim());

    SingleInstance second(runtime.path());
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(runUntil([&] { return activations == 1; }));

    SingleInstance third(runtime.path());
    EXPECT_FALSE(third.claim());
    EXPECT_TRUE(runUntil([&] { return activations == 2; }));
}

TEST_F(SingleInstanceTest, TheLockGoesWithItsHolderAndALeftoverSocketIsNoObstacle) {
    {
        SingleInstance first(runtime.path());
        ASSERT_TRUE(first.claim());
    }
    // As a crashed instance leaves it: a socket file nobody listens on.
    std::filesystem::remove(runtime.path() + "/lanterra.socket");
    std::ofstream(runtime.path() + "/lanterra.socket") << "";

    SingleInstance next(runtime.path());
    int activations = 0;
    next.setActivationHandler([&] { ++activations; });
    ASSERT_TRUE(next.claim());
    SingleInstance later(runtime.path());
    EXPECT_FALSE(later.claim());
    EXPECT_TRUE(runUntil([&] { return activations == 1; }));
}

// A child the utility starts (the restart's shell) must not inherit the
// lock, or the new instance it opens would find it taken.
TEST_F(SingleInstanceTest, TheLockIsNotInheritedByChildren) {
    SingleInstance first(runtime.path());
    ASSERT_TRUE(first.claim());
    bool sawLockOpen = false;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) != runtime.path() + "/lanterra.lock") continue;
        sawLockOpen = true;
        const int fd = std::stoi(entry.path().filename().string());
        EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
    }
    EXPECT_TRUE(sawLockOpen);
}

TEST(SingleInstanceDirectory, IsTheSessionsRuntimeDirectory) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string directory = SingleInstance::defaultDirectory();
    if (runtime != nullptr && runtime[0] == '/') {
        EXPECT_EQ(directory, runtime);
    } else {
        ASSERT_FALSE(directory.empty());
        EXPECT_EQ(std::filesystem::status(directory).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all);
    }
}

#ifdef LANTERRA_PROGRAM_PATH

// The program itself, started like a user's session would: offscreen, in a
// fresh home and runtime directory, without D-Bus.
class SingleInstanceProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        watcher.addPath(QString::fromStdString(runtime.path()));
        std::filesystem::create_directories(home.path() + "/.config");
    }

    void start(QProcess& process) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", QString::fromStdString(home.path()));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(home.path() + "/.config"));
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path()));
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QString::fromStdString(home / "no-bus"));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("NO_AT_BRIDGE", "1");
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(LANTERRA_PROGRAM_PATH), {});
        ASSERT_TRUE(process.waitForStarted(30000));
    }

    // The running instance listens once its socket is there.
    bool listening() {
        return runUntil([&] { return std::filesystem::exists(runtime.path() + "/lanterra.socket"); },
                        std::chrono::seconds(60));
    }

    void expectGivesWayWhile(QProcess& running) {
        QProcess later;
        start(later);
        ASSERT_TRUE(later.waitForFinished(60000));
        EXPECT_EQ(later.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(later.exitCode(), 0);
        EXPECT_EQ(running.state(), QProcess::Running);
    }

    void endInOrder(QProcess& process) {
        process.terminate();
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0);
    }

    testsupport::TemporaryDirectory runtime;
    testsupport::TemporaryDirectory home;
    QFileSystemWatcher watcher;
};

TEST_F(SingleInstanceProgramTest, ASecondStartEndsAtOnceAndTheNextAfterTheFirstHasEndedRuns) {
    QProcess first;
    start(first);
    ASSERT_TRUE(listening());
    expectGivesWayWhile(first);
    endInOrder(first);

    // With the first gone (as a restart waits for), a new start is the one.
    QProcess next;
    start(next);
    ASSERT_TRUE(listening());
    expectGivesWayWhile(next);
    endInOrder(next);
}

#endif

}  // namespace
}  // namespace lanterra::desktop
