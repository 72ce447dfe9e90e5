/*
 * Checks how mount table entries become the volumes shown to the user: the name taken from a mount
 * point, which entries survive when one mount covers another, where the GVfs FUSE bridge is found,
 * and how GVfs mounts are classed as network or local by their URI scheme. Each test builds its
 * input by hand, through mount() for kernel table entries and a brace list for gvfsVolume, so no
 * real mount table is read.
 */
#include "platform/desktop/mounts/VolumeInfo.h"

#include <gtest/gtest.h>

namespace lanterra::desktop {
namespace {

// Builds a kernel mount table entry from the three fields the tests vary; root is fixed at "/" so
// no entry differs in it.
MountEntry mount(unsigned minor, std::string fsType, std::string mountPoint) {
    MountEntry entry;
    entry.deviceMinor = minor;
    entry.fsType = std::move(fsType);
    entry.mountPoint = std::move(mountPoint);
    entry.root = "/";
    return entry;
}

TEST(MountedVolumesTest, NamesAVolumeByTheLastComponentOfItsMountPoint) {
    EXPECT_EQ(mountPointName("/mnt/My Share"), "My Share");
    // A trailing slash is ignored, and the root, which has no last component, is named "/" itself.
    EXPECT_EQ(mountPointName("/mnt/share/"), "share");
    EXPECT_EQ(mountPointName("/"), "/");
    // The lone byte \xE9 is not valid UTF-8, so it comes back as the UTF-8 replacement character
    // instead of being passed through.
    EXPECT_EQ(mountPointName("/media/caf\xE9"), "caf\xEF\xBF\xBD");
}

TEST(MountedVolumesTest, AMountPointCoveredByALaterMountShowsOnlyTheLaterOne) {
    auto volumes = kernelVolumes({
        mount(1, "ext4", "/"),
        mount(2, "ext4", "/mnt/share"),
        mount(3, "tmpfs", "/tmp"),
        mount(4, "smb3", "/mnt/share"),
    });
    // Mount 2 at /mnt/share is hidden by mount 4 at the same point, so four entries give three
    // volumes, and the survivor takes mount 4's place at the end of the list, not mount 2's.
    ASSERT_EQ(volumes.size(), 3u);
    EXPECT_EQ(volumes[0].mountPoint, "/");
    EXPECT_EQ(volumes[1].mountPoint, "/tmp");
    EXPECT_EQ(volumes[2].mountPoint, "/mnt/share");
    // The smb3 file system type makes the volume a network one, and both names come from the mount
    // point.
    EXPECT_EQ(volumes[2].kind, MountKind::network);
    EXPECT_FALSE(volumes[2].isLocal());
    EXPECT_EQ(volumes[2].name, "share");
    EXPECT_EQ(volumes[2].localizedName, "share");
}

TEST(MountedVolumesTest, FindsTheGvfsBridgeDirectory) {
    EXPECT_EQ(gvfsFuseDirectory({mount(1, "ext4", "/"), mount(2, "fuse.gvfsd-fuse", "/run/user/1000/gvfs")}),
              "/run/user/1000/gvfs");
    EXPECT_EQ(gvfsFuseDirectory({mount(1, "ext4", "/")}), std::nullopt);
    // Every session's bridge is in the table; this session's is the one.
    const std::vector<MountEntry> twoSessions = {mount(1, "fuse.gvfsd-fuse", "/run/user/1000/gvfs"),
                                                 mount(2, "fuse.gvfsd-fuse", "/run/user/1001/gvfs")};
    EXPECT_EQ(gvfsFuseDirectory(twoSessions, "/run/user/1000/gvfs"), "/run/user/1000/gvfs");
    // When the given directory is not in the table, the answer falls back to a bridge that is
    // listed, here the later of the two.
    EXPECT_EQ(gvfsFuseDirectory(twoSessions, "/run/user/1002/gvfs"), "/run/user/1001/gvfs");
}

TEST(MountedVolumesTest, AGvfsMountIsANetworkVolumeUnderGiosName) {
    VolumeInfo volume = gvfsVolume({"/run/user/1000/gvfs/smb-share:server=nas,share=public", "public on nas", "smb", "smb://nas/public/"});
    EXPECT_FALSE(volume.isLocal());
    EXPECT_EQ(volume.localizedName, "public on nas");
    // The display name becomes localizedName, while name is the last component of the bridge path.
    EXPECT_EQ(volume.name, "smb-share:server=nas,share=public");
}

TEST(MountedVolumesTest, OnlyGvfsMountsOfShareSchemesAreNetworkVolumes) {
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
    // The empty scheme and the upper-case "SMB" are local: only the listed lower-case share
    // schemes make a network volume.
    for (const auto& c : cases) {
        VolumeInfo volume = gvfsVolume({"/run/user/1000/gvfs/x", "x", c.scheme, ""});
        EXPECT_EQ(volume.kind, c.kind) << c.scheme;
    }
}

}  // namespace
}  // namespace lanterra::desktop
