/*
 * Checks classifyMount's three kinds, network, local and hidden, over a table of mounts, and
 * checks isAtOrBelow on its own. The helper mount() fills only the file system type, mount point
 * and source, and sets root to "/", so each case differs only in those three fields. The cases
 * show that a share's file system type decides its kind wherever it is mounted. A disk's kind also
 * depends on where it is mounted, compared by whole path components.
 */
#include "platform/desktop/mounts/MountClassification.h"

#include <gtest/gtest.h>

namespace lanterra::desktop {
namespace {

// Fields other than these four keep their default values, so classifyMount must not depend on them
// for these cases to hold.
MountEntry mount(std::string fsType, std::string mountPoint, std::string source) {
    MountEntry entry;
    entry.fsType = std::move(fsType);
    entry.mountPoint = std::move(mountPoint);
    entry.source = std::move(source);
    entry.root = "/";
    return entry;
}

TEST(MountClassificationTest, TellsSharesDisksAndSystemMountsApart) {
    struct Case {
        const char* fsType;
        const char* mountPoint;
        const char* source;
        MountKind kind;
    };
    // Order matters between type and place: cifs at /run/user/1000/share stays network while ext4
    // at /run/something is hidden, and tmpfs is hidden even at /mnt/scratch. /procedures and
    // /devices stay local because /proc and /dev match only as whole components.
    const Case cases[] = {
        // Shares, wherever they are mounted.
        {"cifs", "/mnt/My Share", "//nas/My Share", MountKind::network},
        {"smb3", "/media/share", "//nas/share", MountKind::network},
        {"nfs", "/net/fileserver", "fileserver:/export", MountKind::network},
        {"nfs4", "/srv/nfs/projects", "fileserver:/export/projects", MountKind::network},
        {"fuse.sshfs", "/home/alice/remote", "alice@host:/srv", MountKind::network},
        {"fuse.rclone", "/home/alice/cloud", "drive:", MountKind::network},
        {"davfs", "/mnt/dav", "https://dav.example/", MountKind::network},
        {"9p", "/mnt/host", "hostshare", MountKind::network},
        {"cifs", "/run/user/1000/share", "//nas/x", MountKind::network},
        // Disks.
        {"ext4", "/", "/dev/nvme0n1p2", MountKind::local},
        {"ext4", "/home", "/dev/sdb1", MountKind::local},
        {"btrfs", "/data", "/dev/sdc1", MountKind::local},
        {"xfs", "/srv", "/dev/md0", MountKind::local},
        {"vfat", "/run/media/alice/USB Stick", "/dev/sdc1", MountKind::local},
        // Kernel and system mounts.
        {"proc", "/proc", "proc", MountKind::hidden},
        {"sysfs", "/sys", "sysfs", MountKind::hidden},
        {"tmpfs", "/tmp", "tmpfs", MountKind::hidden},
        {"tmpfs", "/mnt/scratch", "tmpfs", MountKind::hidden},
        {"devtmpfs", "/dev", "udev", MountKind::hidden},
        {"cgroup2", "/sys/fs/cgroup", "cgroup2", MountKind::hidden},
        {"cgroup", "/sys/fs/cgroup/cpu", "cgroup", MountKind::hidden},
        {"overlay", "/var/lib/docker/overlay2/3f2a/merged", "overlay", MountKind::hidden},
        {"squashfs", "/snap/core22/1122", "/dev/loop3", MountKind::hidden},
        {"fuse.gvfsd-fuse", "/run/user/1000/gvfs", "gvfsd-fuse", MountKind::hidden},
        {"fuse.portal", "/run/user/1000/doc", "portal", MountKind::hidden},
        // Disk file systems in system places.
        {"vfat", "/boot/efi", "/dev/nvme0n1p1", MountKind::hidden},
        {"ext4", "/run/something", "/dev/sdd1", MountKind::hidden},
        {"ext4", "/snap", "/dev/sdd2", MountKind::hidden},
        // Only whole path components count.
        {"ext4", "/procedures", "/dev/sdd3", MountKind::local},
        {"ext4", "/devices", "/dev/sdd4", MountKind::local},
    };
    // The streamed type and mount point name the failing case, since the loop itself gives no
    // trace.
    for (const auto& c : cases) {
        EXPECT_EQ(classifyMount(mount(c.fsType, c.mountPoint, c.source)), c.kind)
            << c.fsType << " at " << c.mountPoint;
    }
}

// The root "/" holds every absolute path, itself included.
TEST(MountClassificationTest, ComparesWholePathComponents) {
    EXPECT_TRUE(isAtOrBelow("/mnt", "/mnt"));
    EXPECT_TRUE(isAtOrBelow("/mnt/a", "/mnt"));
    EXPECT_TRUE(isAtOrBelow("/mnt/a", "/"));
    EXPECT_TRUE(isAtOrBelow("/", "/"));
    // "/mnta" starts with "/mnt" but is not below it, because the next character is not a slash.
    EXPECT_FALSE(isAtOrBelow("/mnta", "/mnt"));
    EXPECT_FALSE(isAtOrBelow("/mn", "/mnt"));
    // An empty base holds nothing, not even an absolute path.
    EXPECT_FALSE(isAtOrBelow("/mnt", ""));
}

}  // namespace
}  // namespace lanterra::desktop
