#include "platform/desktop/services/files/LinuxFileManager.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <map>

#include <gtest/gtest.h>

#include "support/TemporaryDirectory.h"
#include "TestPaths.h"

namespace lanterra::desktop {
namespace {

using platform::ResourceKey;
using platform::ResourceValues;
using platform::Url;
using platform::UrlWithResources;
using testsupport::TemporaryDirectory;
namespace DirectoryOptions = platform::DirectoryEnumerationOptions;

const std::string fixtures = LANTERRA_TEST_FIXTURES_DIR "/mountinfo/";
const std::vector<ResourceKey> volumeKeys = {ResourceKey::volumeIsLocal, ResourceKey::volumeLocalizedName,
                                             ResourceKey::volumeName};
const std::vector<ResourceKey> listingKeys = {ResourceKey::isDirectory, ResourceKey::localizedName,
                                              ResourceKey::name};

// Stands in for GIO where the host's own GVfs mounts must not count.
std::vector<GvfsMount> noGvfsMounts(std::string_view) { return {}; }

struct VolumeRow {
    std::string url;
    std::optional<bool> isLocal;
    std::optional<std::string> localizedName;
    std::optional<std::string> name;
    bool operator==(const VolumeRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const VolumeRow& row) {
    return out << row.url << " local=" << (row.isLocal ? (*row.isLocal ? "true" : "false") : "absent")
               << " localized=" << row.localizedName.value_or("absent") << " name=" << row.name.value_or("absent");
}

std::vector<VolumeRow> rows(const std::vector<UrlWithResources>& volumes) {
    std::vector<VolumeRow> result;
    for (const auto& volume : volumes) {
        EXPECT_TRUE(volume.values.ok()) << volume.url.string();
        if (!volume.values.ok()) continue;
        result.push_back({volume.url.string(), volume.values->volumeIsLocal, volume.values->volumeLocalizedName,
                          volume.values->volumeName});
    }
    return result;
}

TEST(LinuxFileManagerTest, listsVisibleVolumesWithSharesMarkedNotLocal) {
    LinuxFileManager fileManager(fixtures + "desktop.mountinfo", noGvfsMounts);
    auto volumes = fileManager.mountedVolumeURLs(volumeKeys, platform::VolumeEnumerationOptions::skipHiddenVolumes);
    ASSERT_TRUE(volumes);
    const std::vector<VolumeRow> expected = {
        {"file:///", true, "/", "/"},
        {"file:///home/", true, "home", "home"},
        {"file:///mnt/My%20Share/", false, "My Share", "My Share"},
        {"file:///home/alice/remote/", false, "remote", "remote"},
        {"file:///srv/nfs/projects/", false, "projects", "projects"},
        {"file:///run/media/alice/USB%20Stick/", true, "USB Stick", "USB Stick"},
    };
    EXPECT_EQ(rows(*volumes), expected);
}

TEST(LinuxFileManagerTest, withoutSkippingHiddenVolumesListsEveryMountOnceAsLocal) {
    LinuxFileManager fileManager(fixtures + "desktop.mountinfo", noGvfsMounts);
    auto volumes = fileManager.mountedVolumeURLs(volumeKeys, 0);
    ASSERT_TRUE(volumes);
    ASSERT_EQ(volumes->size(), 18u);
    std::map<std::string, bool> localByUrl;
    for (const auto& row : rows(*volumes)) localByUrl[row.url] = row.isLocal.value();
    EXPECT_TRUE(localByUrl.at("file:///proc/"));
    EXPECT_TRUE(localByUrl.at("file:///run/user/1000/gvfs/"));
    EXPECT_TRUE(localByUrl.at("file:///snap/core22/1122/"));
    EXPECT_FALSE(localByUrl.at("file:///mnt/My%20Share/"));
}

TEST(LinuxFileManagerTest, aCoveredMountPointIsReportedOnceAsTheMountOnTop) {
    LinuxFileManager fileManager(fixtures + "escapes-and-overmounts.mountinfo");
    auto volumes = fileManager.mountedVolumeURLs(volumeKeys, platform::VolumeEnumerationOptions::skipHiddenVolumes);
    ASSERT_TRUE(volumes);
    const std::vector<VolumeRow> expected = {
        {"file:///", true, "/", "/"},
        {"file:///mnt/tab%09and%5Cback%0Aline/", false, "tab\tand\\back\nline", "tab\tand\\back\nline"},
        {"file:///mnt/share/", false, "share", "share"},
        {"file:///mnt/empty-source/", false, "empty-source", "empty-source"},
    };
    EXPECT_EQ(rows(*volumes), expected);
    EXPECT_EQ((*volumes)[1].url.path(), "/mnt/tab\tand\\back\nline");
}

TEST(LinuxFileManagerTest, fillsOnlyTheRequestedVolumeKeys) {
    LinuxFileManager fileManager(fixtures + "desktop.mountinfo", noGvfsMounts);
    auto volumes = fileManager.mountedVolumeURLs({ResourceKey::volumeIsLocal},
                                                 platform::VolumeEnumerationOptions::skipHiddenVolumes);
    ASSERT_TRUE(volumes);
    ASSERT_FALSE(volumes->empty());
    for (const auto& volume : *volumes) {
        ResourceValues onlyLocal;
        onlyLocal.volumeIsLocal = volume.values->volumeIsLocal;
        EXPECT_TRUE(onlyLocal.volumeIsLocal.has_value());
        EXPECT_EQ(*volume.values, onlyLocal) << volume.url.string();
    }
}

TEST(LinuxFileManagerTest, gvfsRemoteMountsFollowTheKernelsAsSharesUnderGiosNames) {
    std::vector<std::string> askedFor;
    LinuxFileManager fileManager(fixtures + "desktop.mountinfo", [&](std::string_view fuseDirectory) {
        askedFor.emplace_back(fuseDirectory);
        return std::vector<GvfsMount>{
            {"/run/user/1000/gvfs/smb-share:server=nas,share=public", "public on nas", "smb", "smb://nas/public/"},
            {"/run/user/1000/gvfs/mtp:host=Phone", "Phone", "mtp", "mtp://Phone/"},
            {"/run/user/1000/gvfs/sftp:host=build-host", "SFTP for alice on build-host", "sftp",
             "sftp://build-host/"},
        };
    });
    auto volumes = fileManager.mountedVolumeURLs(volumeKeys, platform::VolumeEnumerationOptions::skipHiddenVolumes);
    ASSERT_TRUE(volumes);
    EXPECT_EQ(askedFor, std::vector<std::string>{"/run/user/1000/gvfs"});
    auto listed = rows(*volumes);
    ASSERT_EQ(listed.size(), 9u);
    EXPECT_EQ(listed[6], (VolumeRow{"file:///run/user/1000/gvfs/smb-share:server=nas,share=public/", false,
                                    "public on nas", "smb-share:server=nas,share=public"}));
    // A phone is a GVfs mount but no share: a local volume.
    EXPECT_EQ(listed[7], (VolumeRow{"file:///run/user/1000/gvfs/mtp:host=Phone/", true, "Phone", "mtp:host=Phone"}));
    EXPECT_EQ(listed[8], (VolumeRow{"file:///run/user/1000/gvfs/sftp:host=build-host/", false,
                                    "SFTP for alice on build-host", "sftp:host=build-host"}));
}

TEST(LinuxFileManagerTest, aGvfsMountTellsTheShareItWasMountedFrom) {
    LinuxFileManager fileManager(fixtures + "desktop.mountinfo", [](std::string_view) {
        return std::vector<GvfsMount>{
            // GVfs wrote the share name in lower case.
            {"/run/user/1000/gvfs/smb-share:server=nas,share=public", "public on nas", "smb", "smb://nas/public/"},
        };
    });
    auto url = fileManager.volumeURLForRemounting("/run/user/1000/gvfs/smb-share:server=nas,share=public");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->string(), "smb://nas/public/");
    // A kernel mount is known by its mount point alone.
    EXPECT_FALSE(fileManager.volumeURLForRemounting("/"));
    EXPECT_FALSE(fileManager.volumeURLForRemounting("/run/user/1000/gvfs/smb-share:server=nas,share=other"));
}

TEST(LinuxFileManagerTest, gvfsIsNotAskedWithoutItsFuseBridge) {
    bool asked = false;
    LinuxFileManager fileManager(fixtures + "escapes-and-overmounts.mountinfo", [&](std::string_view) {
        asked = true;
        return std::vector<GvfsMount>{};
    });
    ASSERT_TRUE(fileManager.mountedVolumeURLs(volumeKeys, 0));
    EXPECT_FALSE(asked);
}

TEST(LinuxFileManagerTest, noMountTableGivesNoList) {
    TemporaryDirectory directory;
    LinuxFileManager fileManager(directory / "no-such-mountinfo");
    EXPECT_FALSE(fileManager.mountedVolumeURLs(volumeKeys, 0));
}

TEST(LinuxFileManagerTest, theProcessesOwnMountTableHasTheRootVolume) {
    LinuxFileManager fileManager;
    auto volumes = fileManager.mountedVolumeURLs(volumeKeys, 0);
    ASSERT_TRUE(volumes);
    bool sawRoot = false;
    for (const auto& volume : *volumes) sawRoot = sawRoot || volume.url.string() == "file:///";
    EXPECT_TRUE(sawRoot);
}

// A listing by shown name, whatever order the directory gives.
std::map<std::string, UrlWithResources> byName(const std::vector<UrlWithResources>& children) {
    std::map<std::string, UrlWithResources> result;
    for (const auto& child : children) {
        EXPECT_TRUE(child.values.ok());
        EXPECT_TRUE(child.values->name) << child.url.string();
        result.emplace(child.values->name.value_or(""), child);
    }
    EXPECT_EQ(result.size(), children.size()) << "two children under one name";
    return result;
}

class DirectoryListingTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory.write("notes.txt", "n");
        directory.write("b", "");
        directory.makeDirectory("Folder");
        directory.makeSymlink("link-to-folder", directory / "Folder");
        directory.makeSymlink("broken-link", directory / "nowhere");
        directory.write(".hidden", "");
        directory.makeDirectory(".hidden-folder");
        directory.write("caf\xE9.txt", "latin-1 name");
    }

    std::map<std::string, UrlWithResources> list(unsigned options) {
        auto children = fileManager.contentsOfDirectory(Url::fileUrl(directory.path(), true), listingKeys, options);
        EXPECT_TRUE(children.ok()) << (children.ok() ? "" : children.error().fullDescription());
        return children.ok() ? byName(*children) : std::map<std::string, UrlWithResources>{};
    }

    TemporaryDirectory directory;
    LinuxFileManager fileManager;
};

TEST_F(DirectoryListingTest, listsFilesAndFoldersWithTheirKind) {
    auto children = list(DirectoryOptions::skipsHiddenFiles);
    std::map<std::string, bool> isDirectory;
    for (const auto& [name, child] : children) isDirectory[name] = child.values->isDirectory.value();
    const std::map<std::string, bool> expected = {
        {"notes.txt", false},      {"b", false},           {"Folder", true},
        {"link-to-folder", true},  {"broken-link", false}, {"caf\xEF\xBF\xBD.txt", false},
    };
    EXPECT_EQ(isDirectory, expected);
}

TEST_F(DirectoryListingTest, aChildsUrlIsTheDirectorysUrlPlusItsOwnBytes) {
    auto children = list(DirectoryOptions::skipsHiddenFiles);
    const std::string base = Url::fileUrl(directory.path(), true).string();
    EXPECT_EQ(children.at("Folder").url.string(), base + "Folder/");
    EXPECT_EQ(children.at("link-to-folder").url.string(), base + "link-to-folder/");
    EXPECT_EQ(children.at("notes.txt").url.string(), base + "notes.txt");

    const UrlWithResources& latin1 = children.at("caf\xEF\xBF\xBD.txt");
    EXPECT_EQ(latin1.url.string(), base + "caf%E9.txt");
    EXPECT_EQ(latin1.url.path(), directory / "caf\xE9.txt");
    EXPECT_EQ(latin1.values->localizedName, "caf\xEF\xBF\xBD.txt");
}

TEST_F(DirectoryListingTest, dotFilesAreTheHiddenOnes) {
    auto visible = list(DirectoryOptions::skipsHiddenFiles);
    EXPECT_EQ(visible.count(".hidden"), 0u);
    EXPECT_EQ(visible.count(".hidden-folder"), 0u);

    auto all = list(0);
    EXPECT_EQ(all.size(), visible.size() + 2);
    EXPECT_TRUE(all.at(".hidden-folder").values->isDirectory.value());
    EXPECT_EQ(all.count("."), 0u);
    EXPECT_EQ(all.count(".."), 0u);
}

TEST_F(DirectoryListingTest, aDirectoryUrlWithoutTrailingSlashListsTheSame) {
    auto children = fileManager.contentsOfDirectory(Url::fileUrl(directory.path(), false), listingKeys,
                                                    DirectoryOptions::skipsHiddenFiles);
    ASSERT_TRUE(children.ok());
    auto named = byName(*children);
    EXPECT_EQ(named.at("Folder").url.string(), Url::fileUrl(directory.path(), true).string() + "Folder/");
}

TEST_F(DirectoryListingTest, fillsOnlyTheRequestedKeys) {
    auto children = fileManager.contentsOfDirectory(Url::fileUrl(directory.path(), true),
                                                    {ResourceKey::isDirectory}, DirectoryOptions::skipsHiddenFiles);
    ASSERT_TRUE(children.ok());
    ASSERT_EQ(children->size(), 6u);
    for (const auto& child : *children) {
        EXPECT_TRUE(child.values->isDirectory.has_value());
        EXPECT_FALSE(child.values->name.has_value());
        EXPECT_FALSE(child.values->localizedName.has_value());
        EXPECT_FALSE(child.values->volumeIsLocal.has_value());
    }
}

TEST(LinuxFileManagerListingTest, anEmptyDirectoryHasNoChildren) {
    TemporaryDirectory directory;
    LinuxFileManager fileManager;
    auto children = fileManager.contentsOfDirectory(Url::fileUrl(directory.path(), true), listingKeys, 0);
    ASSERT_TRUE(children.ok());
    EXPECT_TRUE(children->empty());
}

// Tests run as root, for whom a folder without permissions is still
// readable; the errors come from paths that cannot be listed for any user.
TEST(LinuxFileManagerListingTest, aPathThatCannotBeListedGivesThePosixError) {
    TemporaryDirectory directory;
    const std::string file = directory.write("plain.txt", "x");
    const std::string missing = directory / "missing";
    struct Case {
        std::string path;
        int code;
        std::string message;
    };
    const Case cases[] = {
        {missing, ENOENT, "No such file or directory"},
        {file, ENOTDIR, "Not a directory"},
        {directory / "plain.txt/below", ENOTDIR, "Not a directory"},
    };
    LinuxFileManager fileManager;
    for (const auto& c : cases) {
        auto result = fileManager.contentsOfDirectory(Url::fileUrl(c.path, true), listingKeys, 0);
        ASSERT_FALSE(result.ok()) << c.path;
        platform::Error expected{"NSPOSIXErrorDomain", c.code, c.message, {{"NSFilePath", c.path}}};
        EXPECT_EQ(result.error(), expected);
    }
}

TEST(LinuxFileManagerResourceTest, readsKindAndNameOfOneItem) {
    TemporaryDirectory directory;
    directory.makeDirectory("Folder");
    directory.write("caf\xE9", "");
    directory.makeSymlink("broken", directory / "nowhere");
    struct Case {
        std::string path;
        bool isDirectory;
        std::string name;
    };
    const Case cases[] = {
        {directory / "Folder", true, "Folder"},
        {directory / "caf\xE9", false, "caf\xEF\xBF\xBD"},
        {directory / "broken", false, "broken"},
        {"/", true, "/"},
    };
    LinuxFileManager fileManager;
    for (const auto& c : cases) {
        auto values = fileManager.resourceValues(Url::fileUrl(c.path, c.isDirectory), listingKeys);
        ASSERT_TRUE(values.ok()) << c.path;
        ResourceValues expected;
        expected.isDirectory = c.isDirectory;
        expected.name = c.name;
        expected.localizedName = c.name;
        EXPECT_EQ(*values, expected) << c.path;
    }
}

TEST(LinuxFileManagerResourceTest, aMissingItemGivesThePosixError) {
    TemporaryDirectory directory;
    LinuxFileManager fileManager;
    auto values = fileManager.resourceValues(Url::fileUrl(directory / "missing"), listingKeys);
    ASSERT_FALSE(values.ok());
    EXPECT_EQ(values.error().code, ENOENT);
    EXPECT_EQ(values.error().details.at("NSFilePath"), directory / "missing");
}

TEST(LinuxFileManagerResourceTest, readsTheVolumeOfAnItemFromTheMountTable) {
    // A mount table in which the temporary directory is a share mounted on
    // its own device.
    TemporaryDirectory directory;
    const std::string share = directory.makeDirectory("Share");
    directory.makeDirectory("Share/docs");
    struct stat st {};
    ASSERT_EQ(::stat(share.c_str(), &st), 0);
    const std::string device = std::to_string(major(st.st_dev)) + ":" + std::to_string(minor(st.st_dev));
    const std::string table = directory.write(
        "mountinfo", "1 0 254:99 / / rw - ext4 /dev/other rw\n"
                     "2 1 " + device + " / " + share + " rw - cifs //nas/Share rw\n");

    LinuxFileManager fileManager(table);
    auto values = fileManager.resourceValues(Url::fileUrl(share + "/docs", true), volumeKeys);
    ASSERT_TRUE(values.ok());
    ResourceValues expected;
    expected.volumeIsLocal = false;
    expected.volumeLocalizedName = "Share";
    expected.volumeName = "Share";
    EXPECT_EQ(*values, expected);

    auto listed = fileManager.contentsOfDirectory(Url::fileUrl(share, true), volumeKeys, 0);
    ASSERT_TRUE(listed.ok());
    ASSERT_EQ(listed->size(), 1u);
    EXPECT_EQ(listed->front().values->volumeIsLocal, false);
    EXPECT_EQ(listed->front().values->volumeName, "Share");
}

}  // namespace
}  // namespace lanterra::desktop
