// One utility per session: the lock and socket in a real temporary runtime
// directory, within one process and between real processes of the program.

#include "platform/desktop/runtime/SingleInstance.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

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
    // Only this user may reach the running instance.
    struct stat socket {};
    ASSERT_EQ(::lstat(first.socketPath().c_str(), &socket), 0);
    EXPECT_TRUE(S_ISSOCK(socket.st_mode));
    EXPECT_EQ(socket.st_mode & 0777, 0600u);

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

// Sets an environment variable for the life of the object, then puts back
// what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct RuntimeDirectoryCase {
    const char* what;
    // Makes the candidate runtime directory below `root`; gives its path.
    std::function<std::string(const testsupport::TemporaryDirectory& root)> make;
    bool trusted;
};

class SingleInstanceDirectoryTest : public ::testing::TestWithParam<RuntimeDirectoryCase> {};

// The session's runtime directory is used only when it is this user's and
// private; anything else gives way to the checked folder in $TMPDIR.
TEST_P(SingleInstanceDirectoryTest, TrustsTheRuntimeDirectoryOnlyWhenItIsPrivate) {
    testsupport::TemporaryDirectory root;
    const std::string candidate = GetParam().make(root);
    const std::string temporary = root.makeDirectory("tmp");
    ScopedVariable runtime("XDG_RUNTIME_DIR", candidate);
    ScopedVariable tmpdir("TMPDIR", temporary);

    const std::string directory = SingleInstance::defaultDirectory();
    if (GetParam().trusted) {
        EXPECT_EQ(directory, candidate);
    } else {
        EXPECT_EQ(directory, temporary + "/lanterra-" + std::to_string(::getuid()));
        EXPECT_EQ(std::filesystem::status(directory).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all);
    }
}

std::string privateFolder(const testsupport::TemporaryDirectory& root, const std::string& name, mode_t mode) {
    const std::string folder = root.makeDirectory(name);
    ::chmod(folder.c_str(), mode);
    return folder;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SingleInstanceDirectoryTest,
    ::testing::Values(
        RuntimeDirectoryCase{"private", [](const auto& root) { return privateFolder(root, "run", 0700); }, true},
        RuntimeDirectoryCase{"readable by others",
                             [](const auto& root) { return privateFolder(root, "run", 0755); }, false},
        RuntimeDirectoryCase{"shared with sticky bit",
                             [](const auto& root) { return privateFolder(root, "run", 01777); }, false},
        RuntimeDirectoryCase{"a link to a private folder",
                             [](const auto& root) {
                                 return root.makeSymlink("run", privateFolder(root, "real", 0700));
                             },
                             false},
        RuntimeDirectoryCase{"missing", [](const auto& root) { return root / "none"; }, false},
        RuntimeDirectoryCase{"owned by another user",
                             [](const auto& root) {
                                 const std::string folder = privateFolder(root, "run", 0700);
                                 // Only root can give a folder away; elsewhere the variable is
                                 // left empty, which is not trusted either.
                                 if (::chown(folder.c_str(), 65534, 65534) != 0) return std::string();
                                 return folder;
                             },
                             false}),
    [](const auto& testInfo) {
        std::string name = testInfo.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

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
