#include "platform/desktop/services/files/LinuxFileManager.h"

#include <map>

#include <gtest/gtest.h>

#include "support/TemporaryDirectory.h"
#include "TestPaths.h"

namespace lanterra::desktop {
namespace {

using platform::ResourceKey;
using platform::ResourceValues;
using platform::UrlWithResources;
using testsupport::TemporaryDirectory;

const std::string fixtures = LANTERRA_TEST_FIXTURES_DIR "/mountinfo/";
const std::vector<ResourceKey> volumeKeys = {ResourceKey::volumeIsLocal, ResourceKey::volumeLocalizedName,
                                             ResourceKey::volumeName};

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

TEST(LinuxFileManagerTest, ListsVisibleVolumesWithSharesMarkedNotLocal) {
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

TEST(LinuxFileManagerTest, WithoutSkippingHiddenVolumesListsEveryMountOnceAsLocal) {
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

TEST(LinuxFileManagerTest, ACoveredMountPointIsReportedOnceAsTheMountOnTop) {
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

TEST(LinuxFileManagerTest, FillsOnlyTheRequestedVolumeKeys) {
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

TEST(LinuxFileManagerTest, GvfsRemoteMountsFollowTheKernelsAsSharesUnderGiosNames) {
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

TEST(LinuxFileManagerTest, AGvfsMountOrAKernelMountOfAShareTellsTheShareItWasMountedFrom) {
    LinuxFileManager fileManager(fixtures + "desktop.mountinfo", [](std::string_view) {
        return std::vector<GvfsMount>{
            // GVfs wrote the share name in lower case.
            {"/run/user/1000/gvfs/smb-share:server=nas,share=public", "public on nas", "smb", "smb://nas/public/"},
        };
    });
    auto url = fileManager.volumeURLForRemounting("/run/user/1000/gvfs/smb-share:server=nas,share=public");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->string(), "smb://nas/public/");
    // A kernel mount of a share tells it from the mount table; a disk none.
    const auto kernelShares = std::vector<std::pair<std::string, std::string>>{
        {"/mnt/My Share", "smb://alice@nas/My%20Share"},
        {"/home/alice/remote", "sftp://alice@build-host/srv"},
        {"/srv/nfs/projects", "nfs://fileserver/export/projects"},
    };
    for (const auto& [path, origin] : kernelShares) {
        const auto kernelUrl = fileManager.volumeURLForRemounting(path);
        ASSERT_TRUE(kernelUrl) << path;
        EXPECT_EQ(kernelUrl->string(), origin);
    }
    EXPECT_FALSE(fileManager.volumeURLForRemounting("/"));
    EXPECT_FALSE(fileManager.volumeURLForRemounting("/run/user/1000/gvfs/smb-share:server=nas,share=other"));
}

TEST(LinuxFileManagerTest, GvfsIsNotAskedWithoutItsFuseBridge) {
    bool asked = false;
    LinuxFileManager fileManager(fixtures + "escapes-and-overmounts.mountinfo", [&](std::string_view) {
        asked = true;
        return std::vector<GvfsMount>{};
    });
    ASSERT_TRUE(fileManager.mountedVolumeURLs(volumeKeys, 0));
    EXPECT_FALSE(asked);
}

TEST(LinuxFileManagerTest, NoMountTableGivesNoList) {
    TemporaryDirectory directory;
    LinuxFileManager fileManager(directory / "no-such-mountinfo");
    EXPECT_FALSE(fileManager.mountedVolumeURLs(volumeKeys, 0));
}

TEST(LinuxFileManagerTest, TheProcessesOwnMountTableHasTheRootVolume) {
    LinuxFileManager fileManager;
    auto volumes = fileManager.mountedVolumeURLs(volumeKeys, 0);
    ASSERT_TRUE(volumes);
    bool sawRoot = false;
    for (const auto& volume : *volumes) sawRoot = sawRoot || volume.url.string() == "file:///";
    EXPECT_TRUE(sawRoot);
}

}  // namespace
}  // namespace lanterra::desktop
