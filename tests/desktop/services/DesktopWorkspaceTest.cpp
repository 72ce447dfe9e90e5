#include "platform/desktop/services/DesktopWorkspace.h"

#include <QDesktopServices>
#include <QStringList>
#include <QtGlobal>
#include <QObject>
#include <QUrl>

#include <gtest/gtest.h>

#include "support/TemporaryDirectory.h"

namespace lanterra::desktop {
namespace {

using testsupport::TemporaryDirectory;

TEST(DesktopWorkspaceTest, namesTheIconOfAFileByItsKindAndName) {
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

TEST(DesktopWorkspaceTest, theRootOfAGvfsMountShowsARemoteFolder) {
    TemporaryDirectory directory;
    // Stands in for GVfs's FUSE bridge directory.
    const std::string bridge = directory.makeDirectory("gvfs");
    const std::string mountRoot = directory.makeDirectory("gvfs/smb-share:server=nas,share=public");
    const std::string inside = directory.makeDirectory("gvfs/smb-share:server=nas,share=public/docs");
    const std::string table = directory.write(
        "mountinfo", "1 0 254:0 / / rw - ext4 /dev/vda rw\n"
                     "2 1 0:60 / " + bridge + " rw - fuse.gvfsd-fuse gvfsd-fuse rw\n");
    DesktopWorkspace workspace(table);
    EXPECT_EQ(workspace.iconForFile(mountRoot).name, "folder-remote");
    EXPECT_EQ(workspace.iconForFile(inside).name, "folder");
    EXPECT_EQ(workspace.iconForFile(bridge).name, "folder");
}

TEST(DesktopWorkspaceTest, theMountPointOfAShareShowsARemoteFolder) {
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

TEST(DesktopWorkspaceTest, tellsAShareMountPointByTheMountTableAlone) {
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

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

TEST(DesktopWorkspaceTest, handsTheUrlToTheDesktopUnchanged) {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    QDesktopServices::setUrlHandler("smb", &catcher, "open");
    DesktopWorkspace workspace;
    const std::string path = "/tmp/My Files/日本語.txt";
    const std::string latin1Path = "/tmp/caf\xE9.txt";
    EXPECT_TRUE(workspace.openURL(platform::Url::fileUrl(path)));
    EXPECT_TRUE(workspace.openURL(platform::Url::fileUrl(latin1Path)));
    EXPECT_TRUE(workspace.openURL(*platform::Url::parse("smb://nas/My%20Share")));
    QDesktopServices::unsetUrlHandler("file");
    QDesktopServices::unsetUrlHandler("smb");

    ASSERT_EQ(catcher.opened.size(), 3);
    EXPECT_EQ(catcher.opened[0].toLocalFile(), QString::fromUtf8(path.c_str()));
    // Bytes that are not UTF-8 reach the desktop as the same escapes.
    EXPECT_EQ(catcher.opened[1].toEncoded().toStdString(), platform::Url::fileUrl(latin1Path).string());
    EXPECT_EQ(catcher.opened[2].host(), "nas");
    EXPECT_EQ(catcher.opened[2].path(), "/My Share");
}

// Every message Qt prints while one of these lives.
class QtMessageCatcher {
public:
    QtMessageCatcher() {
        messages().clear();
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            messages().append(text);
        });
    }
    ~QtMessageCatcher() { qInstallMessageHandler(previous_); }
    static QStringList& messages() {
        static QStringList caught;
        return caught;
    }

private:
    QtMessageHandler previous_;
};

TEST(DesktopWorkspaceTest, aUrlWithAPasswordNeverReachesTheDesktop) {
    const char* withPassword[] = {
        "smb://u:secret@nas/Share",
        "smb://u:@nas/Share",
        "smb://:secret@nas/Share",
        "sftp://alice:secret%40more@build-host/home",
        "afp://alice:secret@mac.local/Public",
        "file://u:secret@localhost/tmp/x",
    };
    UrlCatcher catcher;
    for (const char* scheme : {"smb", "sftp", "afp", "file"}) QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    DesktopWorkspace workspace;
    {
        QtMessageCatcher qtMessages;
        for (const char* text : withPassword) {
            auto url = platform::Url::parse(text);
            ASSERT_TRUE(url) << text;
            EXPECT_FALSE(workspace.openURL(*url)) << text;
        }
        for (const QString& message : QtMessageCatcher::messages()) {
            EXPECT_FALSE(message.contains(QStringLiteral("secret"))) << message.toStdString();
        }
    }
    // A user name alone is no secret.
    EXPECT_TRUE(workspace.openURL(*platform::Url::parse("smb://alice@nas/Share")));
    for (const char* scheme : {"smb", "sftp", "afp", "file"}) QDesktopServices::unsetUrlHandler(scheme);

    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0].userName(), "alice");
}

}  // namespace
}  // namespace lanterra::desktop

#include "DesktopWorkspaceTest.moc"
