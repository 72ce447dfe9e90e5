/*
 * Tests VolumeUnmounter, which takes a file URL, looks the path up in a MountTableCache built on
 * /proc/self/mountinfo and runs fusermount3 or umount, reporting through a completion callback.
 * unmountAndWait drives every asynchronous case and checks the completion never runs inside
 * unmount(). Errors are checked by domain, code, description and the program and path details.
 * FuseMountTest makes a real bindfs mount so success and a busy mount show in the live table, and
 * is skipped where it cannot mount.
 */
#include "platform/desktop/mounts/VolumeUnmounter.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>

#include <gtest/gtest.h>

#include "platform/desktop/mounts/MountInfo.h"
#include "platform/desktop/mounts/MountTableCache.h"
#include "support/EventLoop.h"
#include "support/Notices.h"
#include "support/TemporaryDirectory.h"

namespace lanterra::desktop {
namespace {

using testsupport::TemporaryDirectory;

// Reads the kernel table afresh on every call; a table that cannot be read counts as no mount at
// all.
bool isMountPoint(const std::string& path) {
    const auto table = readMountInfo("/proc/self/mountinfo");
    if (!table) return false;
    for (const auto& entry : *table) {
        if (entry.mountPoint == path) return true;
    }
    return false;
}

struct Outcome {
    bool done = false;
    std::optional<platform::Error> error;
};

// Unmounts `path` and waits for the completion, which must not come before
// unmount() has returned.
Outcome unmountAndWait(VolumeUnmounter& unmounter, const platform::Url& url) {
    // The outcome lives on the heap and the callback holds its own copy of the pointer, so the
    // completion writes into storage it keeps alive.
    auto outcome = std::make_shared<Outcome>();
    bool returned = false;
    bool calledEarly = false;
    unmounter.unmount(url, [&, outcome](std::optional<platform::Error> error) {
        // returned is set only after unmount() comes back, so a completion run inside the call
        // itself records calledEarly.
        calledEarly = !returned;
        outcome->done = true;
        outcome->error = std::move(error);
    });
    returned = true;
    // Pumps the event loop for up to 60 seconds; if no completion comes, done stays false in the
    // returned copy.
    EXPECT_TRUE(testsupport::runUntil([&] { return outcome->done; }, std::chrono::seconds(60)));
    EXPECT_FALSE(calledEarly);
    return *outcome;
}

TEST(VolumeUnmounterTest, TheProgramChosenByTheKindOfMount) {
    using Command = std::pair<std::string, std::vector<std::string>>;
    // Any fuse.* type and plain fuse go to fusermount3 -u; fuseblk, other types and an empty type
    // go to umount.
    EXPECT_EQ(VolumeUnmounter::unmountCommand("/home/me/net", "fuse.sshfs"),
              (Command{"fusermount3", {"-u", "--", "/home/me/net"}}));
    EXPECT_EQ(VolumeUnmounter::unmountCommand("/mnt/x", "fuse"), (Command{"fusermount3", {"-u", "--", "/mnt/x"}}));
    // The "--" ends the options for both programs, so a mount point starting with a dash is still
    // read as a path; a lazy unmount adds its flag before it.
    EXPECT_EQ(VolumeUnmounter::unmountCommand("/mnt/nas", "cifs"), (Command{"umount", {"--", "/mnt/nas"}}));
    EXPECT_EQ(VolumeUnmounter::unmountCommand("/mnt/disk", "fuseblk"), (Command{"umount", {"--", "/mnt/disk"}}));
    EXPECT_EQ(VolumeUnmounter::unmountCommand("/tmp/x", ""), (Command{"umount", {"--", "/tmp/x"}}));
    // Lazily, for a share that does not answer.
    EXPECT_EQ(VolumeUnmounter::unmountCommand("/mnt/x", "fuse.sshfs", true),
              (Command{"fusermount3", {"-u", "-z", "--", "/mnt/x"}}));
    EXPECT_EQ(VolumeUnmounter::unmountCommand("/mnt/nas", "nfs4", true), (Command{"umount", {"-l", "--", "/mnt/nas"}}));
}

TEST(VolumeUnmounterTest, AFolderThatIsNoMountGivesUmountsOwnMessage) {
    TemporaryDirectory directory;
    // A name a shell would expand, split and run: passed as it is.
    const std::string folder = directory.makeDirectory("not mounted; $(touch pwned) *");
    MountTableCache mounts("/proc/self/mountinfo");
    VolumeUnmounter unmounter(mounts);
    unmounter.setShowsNotices(false);
    Outcome outcome = unmountAndWait(unmounter, platform::Url::fileUrl(folder, true));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->domain, VolumeUnmounter::programErrorDomain);
    EXPECT_NE(outcome.error->code, 0);
    // umount names the path and says why.
    EXPECT_NE(outcome.error->localizedDescription.find(folder), std::string::npos)
        << outcome.error->localizedDescription;
    EXPECT_EQ(outcome.error->details.at("program"), "umount");
    EXPECT_EQ(outcome.error->details.at("NSFilePath"), folder);
    // The folder still exists and no pwned file appeared, so the name reached umount as one
    // argument and no shell ran the $(...) part.
    EXPECT_NE(access((directory / "not mounted; $(touch pwned) *").c_str(), F_OK), -1);
    EXPECT_EQ(access((directory / "pwned").c_str(), F_OK), -1);
}

// The user hears of a failed eject once, with the reason and what to do.
TEST(VolumeUnmounterTest, AFailedEjectIsToldInOneNotice) {
    // Notices left by earlier tests are closed first, or the count below would include them.
    testsupport::closeNotices();
    TemporaryDirectory directory;
    const std::string folder = directory.makeDirectory("Plain Folder");
    MountTableCache mounts("/proc/self/mountinfo");
    VolumeUnmounter unmounter(mounts);
    Outcome outcome = unmountAndWait(unmounter, platform::Url::fileUrl(folder, true));
    ASSERT_TRUE(outcome.error);

    const auto notices = testsupport::visibleNotices();
    ASSERT_EQ(notices.size(), 1u);
    const std::string text = notices.front()->text().toStdString();
    // The notice names the folder by its last component in curly quotes, carries umount's own
    // description and tells the user what to do next.
    EXPECT_NE(text.find("“Plain Folder” could not be ejected."), std::string::npos) << text;
    EXPECT_NE(text.find(outcome.error->localizedDescription), std::string::npos) << text;
    EXPECT_NE(text.find("then choose Eject again"), std::string::npos) << text;
    testsupport::closeNotices();
}

TEST(VolumeUnmounterTest, OnlyAFileUrlNamesAMountPoint) {
    MountTableCache mounts("/proc/self/mountinfo");
    VolumeUnmounter unmounter(mounts);
    unmounter.setShowsNotices(false);
    // An smb URL is not a file URL, so it is refused with an error in the same program error
    // domain.
    Outcome outcome = unmountAndWait(unmounter, *platform::Url::parse("smb://nas/Share"));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->domain, VolumeUnmounter::programErrorDomain);
}

// A real FUSE mount made with bindfs (a FUSE file system that mirrors a
// folder), as sshfs would be: unmounted with fusermount3.
class FuseMountTest : public ::testing::Test {
protected:
    void SetUp() override {
        source = directory.makeDirectory("source");
        mountPoint = directory.makeDirectory("mounted share");
        const int status = QProcess::execute("bindfs", {"--no-allow-other", QString::fromStdString(source),
                                                        QString::fromStdString(mountPoint)});
        // A non-zero exit status means no FUSE mount could be made here, and the test is skipped
        // instead of failed.
        if (status != 0) GTEST_SKIP() << "bindfs could not mount (is it installed, is /dev/fuse there?)";
        ASSERT_TRUE(isMountPoint(mountPoint));
    }
    void TearDown() override {
        // A mount still there after the test is undone lazily, so the temporary directory is no
        // longer a mount point when the member is destroyed afterwards.
        if (isMountPoint(mountPoint)) QProcess::execute("fusermount3", {"-u", "-z", QString::fromStdString(mountPoint)});
    }

    TemporaryDirectory directory;
    std::string source;
    std::string mountPoint;
};

TEST_F(FuseMountTest, IsUnmountedWithFusermount) {
    MountTableCache mounts("/proc/self/mountinfo");
    VolumeUnmounter unmounter(mounts);
    unmounter.setShowsNotices(false);
    Outcome outcome = unmountAndWait(unmounter, platform::Url::fileUrl(mountPoint, true));
    EXPECT_FALSE(outcome.error) << outcome.error->fullDescription();
    EXPECT_FALSE(isMountPoint(mountPoint));
}

TEST_F(FuseMountTest, ABusyMountStaysAndTheErrorSaysWhy) {
    // A process whose working directory is inside keeps the mount busy; it
    // says so through a pipe once it is there.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        // The child keeps only the write end; it writes one byte once its working directory is
        // inside the mount and then waits in pause() until killed.
        close(ready[0]);
        if (chdir(mountPoint.c_str()) == 0 && write(ready[1], "x", 1) == 1) pause();
        // If chdir or write fails the child exits; since the parent closes its own write end too,
        // the read below then returns 0 instead of blocking.
        _exit(1);
    }
    ASSERT_GT(holder, 0);
    close(ready[1]);
    char byte = 0;
    EXPECT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);

    MountTableCache mounts("/proc/self/mountinfo");
    VolumeUnmounter unmounter(mounts);
    unmounter.setShowsNotices(false);
    Outcome outcome = unmountAndWait(unmounter, platform::Url::fileUrl(mountPoint, true));
    // The holder is killed and reaped before the assertions, so a failing assertion does not leave
    // it running.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);

    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->domain, VolumeUnmounter::programErrorDomain);
    EXPECT_EQ(outcome.error->details.at("program"), "fusermount3");
    EXPECT_NE(outcome.error->localizedDescription.find("busy"), std::string::npos)
        << outcome.error->localizedDescription;
    EXPECT_TRUE(isMountPoint(mountPoint));
}

}  // namespace
}  // namespace lanterra::desktop
