#include "platform/desktop/services/workspace/DesktopWorkspace.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>

#include "support/EventLoop.h"
#include "support/Notices.h"
#include "support/TemporaryDirectory.h"
#include "support/contracts/WorkspaceContract.h"

namespace lanterra::desktop {
namespace {

using testsupport::closeNotices;
using testsupport::TemporaryDirectory;
using testsupport::visibleNotices;

// In a fresh process each (GIO reads the desktop entries once): the file
// manager is named as the user's default application for folders is, and
// "File Manager" stands in where there is none.
TEST(DesktopWorkspaceDeathTest, NamesTheFileManagerAsTheDefaultApplicationForFoldersIsNamed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TemporaryDirectory home;
    home.makeDirectory("data");
    home.makeDirectory("data/applications");
    home.makeDirectory("config");
    home.write("data/applications/standin-files.desktop",
               "[Desktop Entry]\nType=Application\nName=Stand-in Files\nExec=/bin/true %U\n"
               "MimeType=inode/directory;\n");
    home.write("config/mimeapps.list", "[Default Applications]\ninode/directory=standin-files.desktop\n");
    const auto nameWith = [&](bool withDefault) {
        ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (withDefault ? home / "data" : home / "none").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (withDefault ? home / "config" : home / "none").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (home / "none").c_str(), 1);
        if (!withDefault) ::setenv("XDG_DATA_HOME", (home / "none").c_str(), 1);
        const std::string name = DesktopWorkspace().fileManagerName();
        std::fprintf(stderr, "named [%s]\n", name.c_str());
        std::exit(0);
    };
    EXPECT_EXIT(nameWith(true), ::testing::ExitedWithCode(0), "named \\[Stand-in Files\\]");
    EXPECT_EXIT(nameWith(false), ::testing::ExitedWithCode(0), "named \\[File Manager\\]");
}

TEST(DesktopWorkspaceTest, NamesTheIconOfAFileByItsKindAndName) {
    TemporaryDirectory directory;
    directory.makeDirectory("Folder");
    directory.makeSymlink("link-to-folder", directory / "Folder");
    directory.write("notes.txt", "plain text");
    // A PDF's content under a name that says nothing: only the name counts,
    // as reading contents could stall on a slow share.
    directory.write("report", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    directory.write("photo.png", "not really a PNG");
    struct Case {
        std::string path;
        std::string icon;
    };
    const Case cases[] = {
        {directory / "Folder", "folder"},
        {directory / "link-to-folder", "folder"},
        {directory / "notes.txt", "text-plain"},
        {directory / "photo.png", "image-png"},
        {directory / "report", "application-octet-stream"},
        {directory / "missing.pdf", "application-pdf"},
    };
    DesktopWorkspace workspace;
    for (const auto& c : cases) {
        platform::Image icon = workspace.iconForFile(c.path);
        EXPECT_EQ(icon.name, c.icon) << c.path;
        EXPECT_EQ(icon.size, (platform::Size{32, 32})) << c.path;
    }
}

TEST(DesktopWorkspaceTest, TheRootOfAGvfsMountShowsARemoteFolder) {
    TemporaryDirectory directory;
    // Stands in for GVfs's FUSE bridge directory.
    const std::string bridge = directory.makeDirectory("gvfs");
    const std::string mountRoot = directory.makeDirectory("gvfs/smb-share:server=nas,share=public");
    const std::string inside = directory.makeDirectory("gvfs/smb-share:server=nas,share=public/docs");
    const std::string table = directory.write(
        "mountinfo", "1 0 254:0 / / rw - ext4 /dev/vda rw\n"
                     "2 1 0:60 / " + bridge + " rw - fuse.gvfsd-fuse gvfsd-fuse rw\n");
    // A phone is a GVfs mount too, but not a share.
    const std::string phone = directory.makeDirectory("gvfs/mtp:host=Phone");
    DesktopWorkspace workspace(table);
    EXPECT_EQ(workspace.iconForFile(mountRoot).name, "folder-remote");
    EXPECT_EQ(workspace.iconForFile(inside).name, "folder");
    EXPECT_EQ(workspace.iconForFile(bridge).name, "folder");
    EXPECT_EQ(workspace.iconForFile(phone).name, "folder");
}

TEST(DesktopWorkspaceTest, TheMountPointOfAShareShowsARemoteFolder) {
    TemporaryDirectory directory;
    const std::string share = directory.makeDirectory("Share");
    directory.makeDirectory("Share/below");
    const std::string disk = directory.makeDirectory("Disk");
    const std::string table = directory.write(
        "mountinfo", "1 0 254:0 / / rw - ext4 /dev/vda rw\n"
                     "2 1 0:50 / " + share + " rw - cifs //nas/Share rw\n"
                     "3 1 8:1 / " + disk + " rw - ext4 /dev/sda1 rw\n");
    DesktopWorkspace workspace(table);
    EXPECT_EQ(workspace.iconForFile(share).name, "folder-remote");
    EXPECT_EQ(workspace.iconForFile(share + "/below").name, "folder");
    EXPECT_EQ(workspace.iconForFile(share + "/").name, "folder-remote");
    EXPECT_EQ(workspace.iconForFile(disk).name, "folder");
    EXPECT_EQ(workspace.iconForFile(directory.path()).name, "folder");
}

TEST(DesktopWorkspaceTest, TellsAShareMountPointByTheMountTableAlone) {
    TemporaryDirectory directory;
    // Mount points that cannot be looked at, as a share that does not answer:
    // the table says what they are.
    const std::string share = directory / "GoneShare";
    const std::string gvfsShare = directory / "gvfs/smb-share:server=nas,share=gone";
    const std::string table = directory.write(
        "mountinfo", "1 0 254:0 / / rw - ext4 /dev/vda rw\n"
                     "2 1 0:50 / " + share + " rw - fuse.sshfs nas:/srv rw\n"
                     "3 1 0:60 / " + directory / "gvfs" + " rw - fuse.gvfsd-fuse gvfsd-fuse rw\n");
    DesktopWorkspace workspace(table);
    EXPECT_EQ(workspace.iconForFile(share).name, "folder-remote");
    EXPECT_EQ(workspace.iconForFile(gvfsShare).name, "folder-remote");
}

// With the kind known from a listing nothing is looked at: these paths do
// not even exist, and the share's mount point is told by the mount table.
TEST(DesktopWorkspaceTest, AnItemOfAKnownKindGetsItsIconFromTheKindAndTheName) {
    TemporaryDirectory directory;
    const std::string share = directory / "Share";
    const std::string table = directory.write(
        "mountinfo", "1 0 254:0 / / rw - ext4 /dev/vda rw\n"
                     "2 1 0:50 / " + share + " rw - cifs //nas/Share rw\n");
    struct Case {
        std::string path;
        bool isDirectory;
        std::string icon;
    };
    const Case cases[] = {
        {directory / "gone/Folder", true, "folder"},
        {directory / "gone/Folder.pdf", true, "folder"},
        {directory / "gone/report.pdf", false, "application-pdf"},
        {directory / "gone/notes.txt", false, "text-plain"},
        {directory / "gone/no-type", false, "application-octet-stream"},
        {share, true, "folder-remote"},
        {share + "/inner", true, "folder"},
    };
    DesktopWorkspace workspace(table);
    for (const auto& c : cases) {
        platform::Image icon = workspace.iconForItem(c.path, c.isDirectory);
        EXPECT_EQ(icon.name, c.icon) << c.path;
        EXPECT_EQ(icon.size, (platform::Size{32, 32})) << c.path;
    }
}

TEST(DesktopWorkspaceTest, AFileNothingCanOpenIsToldInANoticeNamingIt) {
    TemporaryDirectory directory;
    // Bytes no content sniffer gives a type, under a name no type claims.
    const std::string file = directory.write("ledger.lanterra-unknown", std::string("\x01\x02\x03\xFE\x00\x7F", 6));
    DesktopWorkspace workspace;
    EXPECT_TRUE(workspace.openURL(platform::Url::fileUrl(file)));
    EXPECT_TRUE(visibleNotices().empty());  // the look-up runs later, off this call

    ASSERT_TRUE(testsupport::runUntil([] { return !visibleNotices().empty(); }, std::chrono::seconds(30)));
    testsupport::drainPostedEvents();
    const auto notices = visibleNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_FALSE(notices[0]->isModal());
    EXPECT_TRUE(notices[0]->text().contains("ledger.lanterra-unknown")) << notices[0]->text().toStdString();
    closeNotices();
}

TEST(DesktopWorkspaceTest, AUrlWithAPasswordShowsNoNotice) {
    DesktopWorkspace workspace;
    EXPECT_FALSE(workspace.openURL(*platform::Url::parse("smb://u:secret@127.0.0.1:1/Share")));
    testsupport::drainPostedEvents();
    EXPECT_TRUE(visibleNotices().empty());
}

TEST(DesktopWorkspaceTest, AShareUrlIsMountedInThisProcessAndItsFailureTold) {
    DesktopWorkspace workspace;
    // Taken at once: the mount runs on while openURL has returned.
    workspace.mountShare(*platform::ServerAddress::from("smb://alice:Secret99@127.0.0.1:1/Share"), {});
    ASSERT_TRUE(testsupport::runUntil([] { return !visibleNotices().empty(); }, std::chrono::seconds(60)));
    testsupport::drainPostedEvents();
    const auto notices = visibleNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0]->text().contains("127.0.0.1"));
    EXPECT_FALSE(notices[0]->text().contains("Secret99"));
    closeNotices();
}

TEST(DesktopWorkspaceTest, EjectingAFolderThatIsNoMountReportsUmountsError) {
    TemporaryDirectory directory;
    DesktopWorkspace workspace;
    std::optional<std::optional<platform::Error>> outcome;
    workspace.unmountAndEjectDevice(platform::Url::fileUrl(directory.path(), true),
                                    [&](std::optional<platform::Error> error) { outcome = std::move(error); });
    ASSERT_TRUE(testsupport::runUntil([&] { return outcome.has_value(); }, std::chrono::seconds(60)));
    ASSERT_TRUE(*outcome);
    EXPECT_EQ((*outcome)->details.at("program"), "umount");
}

// A real temporary folder, no mount point; the process's own mount table.
struct DesktopWorkspaceHarness {
    platform::Workspace& workspace() { return desktop; }
    std::string folderThatIsNoMount() { return directory.path(); }
    bool runUntil(const std::function<bool()>& condition) {
        return testsupport::runUntil(condition, std::chrono::seconds(60));
    }

    TemporaryDirectory directory;
    DesktopWorkspace desktop;
};

}  // namespace
}  // namespace lanterra::desktop

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, WorkspaceContract, desktop::DesktopWorkspaceHarness);
}  // namespace lanterra::testsupport
