#include "platform/desktop/mounts/VolumeInfo.h"

#include <sys/sysmacros.h>

#include <gtest/gtest.h>

namespace lanterra::desktop {
namespace {

MountEntry mount(unsigned minor, std::string fsType, std::string mountPoint) {
    MountEntry entry;
    entry.deviceMinor = minor;
    entry.fsType = std::move(fsType);
    entry.mountPoint = std::move(mountPoint);
    entry.root = "/";
    return entry;
}

TEST(MountedVolumesTest, namesAVolumeByTheLastComponentOfItsMountPoint) {
    EXPECT_EQ(mountPointName("/mnt/My Share"), "My Share");
    EXPECT_EQ(mountPointName("/mnt/share/"), "share");
    EXPECT_EQ(mountPointName("/"), "/");
    EXPECT_EQ(mountPointName("/media/caf\xE9"), "caf\xEF\xBF\xBD");
}

TEST(MountedVolumesTest, aMountPointCoveredByALaterMountShowsOnlyTheLaterOne) {
    auto volumes = kernelVolumes({
        mount(1, "ext4", "/"),
        mount(2, "ext4", "/mnt/share"),
        mount(3, "tmpfs", "/tmp"),
        mount(4, "smb3", "/mnt/share"),
    });
    ASSERT_EQ(volumes.size(), 3u);
    EXPECT_EQ(volumes[0].mountPoint, "/");
    EXPECT_EQ(volumes[1].mountPoint, "/tmp");
    EXPECT_EQ(volumes[2].mountPoint, "/mnt/share");
    EXPECT_EQ(volumes[2].kind, MountKind::network);
    EXPECT_FALSE(volumes[2].isLocal());
    EXPECT_EQ(volumes[2].device, makedev(0, 4));
    EXPECT_EQ(volumes[2].name, "share");
    EXPECT_EQ(volumes[2].localizedName, "share");
}

TEST(MountedVolumesTest, findsTheGvfsBridgeDirectory) {
    EXPECT_EQ(gvfsFuseDirectory({mount(1, "ext4", "/"), mount(2, "fuse.gvfsd-fuse", "/run/user/1000/gvfs")}),
              "/run/user/1000/gvfs");
    EXPECT_EQ(gvfsFuseDirectory({mount(1, "ext4", "/")}), std::nullopt);
    // Every session's bridge is in the table; this session's is the one.
    const std::vector<MountEntry> twoSessions = {mount(1, "fuse.gvfsd-fuse", "/run/user/1000/gvfs"),
                                                 mount(2, "fuse.gvfsd-fuse", "/run/user/1001/gvfs")};
    EXPECT_EQ(gvfsFuseDirectory(twoSessions, "/run/user/1000/gvfs"), "/run/user/1000/gvfs");
    EXPECT_EQ(gvfsFuseDirectory(twoSessions, "/run/user/1002/gvfs"), "/run/user/1001/gvfs");
}

TEST(MountedVolumesTest, aGvfsMountIsANetworkVolumeUnderGiosName) {
    VolumeInfo volume = gvfsVolume({"/run/user/1000/gvfs/smb-share:server=nas,share=public", "public on nas", "smb", "smb://nas/public/"});
    EXPECT_FALSE(volume.isLocal());
    EXPECT_EQ(volume.localizedName, "public on nas");
    EXPECT_EQ(volume.name, "smb-share:server=nas,share=public");
    EXPECT_FALSE(volume.device);
}

TEST(MountedVolumesTest, onlyGvfsMountsOfShareSchemesAreNetworkVolumes) {
    struct Case {
        const char* scheme;
        MountKind kind;
    };
    const Case cases[] = {
        {"smb", MountKind::network},    {"sftp", MountKind::network},  {"ssh", MountKind::network},
        {"ftp", MountKind::network},    {"ftps", MountKind::network},  {"dav", MountKind::network},
        {"davs", MountKind::network},   {"afp", MountKind::network},   {"nfs", MountKind::network},
        {"mtp", MountKind::local},      {"gphoto2", MountKind::local}, {"afc", MountKind::local},
        {"archive", MountKind::local},  {"admin", MountKind::local},   {"google-drive", MountKind::local},
        {"", MountKind::local},         {"SMB", MountKind::local},
    };
    for (const auto& c : cases) {
        VolumeInfo volume = gvfsVolume({"/run/user/1000/gvfs/x", "x", c.scheme, ""});
        EXPECT_EQ(volume.kind, c.kind) << c.scheme;
    }
}

class VolumeContainingTest : public ::testing::Test {
protected:
    std::vector<VolumeInfo> volumes = [] {
        auto list = kernelVolumes({
            mount(1, "ext4", "/"),
            mount(2, "ext4", "/home"),
            mount(3, "cifs", "/mnt/share"),
            mount(4, "fuse.gvfsd-fuse", "/run/user/1000/gvfs"),
        });
        list.push_back(gvfsVolume({"/run/user/1000/gvfs/smb-share:server=nas,share=public", "public on nas", "smb", "smb://nas/public/"}));
        return list;
    }();

    std::string mountPointFor(std::string_view path, std::optional<dev_t> device) {
        const VolumeInfo* volume = volumeContaining(volumes, path, device);
        return volume ? volume->mountPoint : "(none)";
    }
};

TEST_F(VolumeContainingTest, picksTheVolumeThatHoldsAPath) {
    // The deepest mount of the path's own device.
    EXPECT_EQ(mountPointFor("/home/alice/notes.txt", makedev(0, 2)), "/home");
    EXPECT_EQ(mountPointFor("/mnt/share/docs", makedev(0, 3)), "/mnt/share");
    EXPECT_EQ(mountPointFor("/mnt/share", makedev(0, 3)), "/mnt/share");
    EXPECT_EQ(mountPointFor("/etc/hosts", makedev(0, 1)), "/");
    // Reached through a symbolic link: the path lies under /home, but the
    // device is the share's.
    EXPECT_EQ(mountPointFor("/home/alice/link-to-share/docs", makedev(0, 3)), "/mnt/share");
    // A device no mount knows, or none at all: the longest prefix.
    EXPECT_EQ(mountPointFor("/home/alice", makedev(9, 9)), "/home");
    EXPECT_EQ(mountPointFor("/home/alice", std::nullopt), "/home");
    // Inside a GVfs mount, GIO's volume rather than the FUSE bridge.
    EXPECT_EQ(mountPointFor("/run/user/1000/gvfs/smb-share:server=nas,share=public/a", makedev(0, 4)),
              "/run/user/1000/gvfs/smb-share:server=nas,share=public");
    // Not a prefix by whole components.
    EXPECT_EQ(mountPointFor("/mnt/shared/x", makedev(0, 1)), "/");
}

TEST_F(VolumeContainingTest, noVolumeForARelativePathOfAnUnknownDevice) {
    EXPECT_EQ(volumeContaining(volumes, "relative/path", makedev(9, 9)), nullptr);
}

}  // namespace
}  // namespace lanterra::desktop
