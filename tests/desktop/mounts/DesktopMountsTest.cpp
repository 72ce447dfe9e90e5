// One rule for "is this a network mount": the volume list and the mount
// point test agree, for kernel mounts and for GVfs mounts.

#include "platform/desktop/mounts/DesktopMounts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/desktop/mounts/MountClassification.h"
#include "support/TemporaryDirectory.h"

namespace lanterra::desktop {
namespace {

using testsupport::TemporaryDirectory;

TEST(DesktopMountsTest, TheVolumeListAndTheMountPointTestTellSharesAlike) {
    TemporaryDirectory directory;
    const std::string bridge = directory.path() + "/gvfs";
    const std::string table = directory.write(
        "mountinfo", "1 0 254:0 / / rw - ext4 /dev/vda rw\n"
                     "2 1 0:50 / /mnt/share rw - cifs //nas/Share rw\n"
                     "3 1 0:51 / /home/alice/remote rw - fuse.sshfs alice@nas:/srv rw\n"
                     "4 1 8:1 / /media/usb rw - vfat /dev/sda1 rw\n"
                     "5 1 0:52 / /run/user/1000/doc rw - fuse.portal portal rw\n"
                     "6 1 0:60 / " + bridge + " rw - fuse.gvfsd-fuse gvfsd-fuse rw\n");
    const std::vector<GvfsMount> gvfs = {
        {bridge + "/smb-share:server=nas,share=public", "public on nas", "smb", "smb://nas/public/"},
        {bridge + "/sftp:host=nas,user=alice", "alice on nas", "sftp", "sftp://alice@nas/"},
        {bridge + "/dav:host=cloud,ssl=true", "cloud", "davs", "davs://cloud/"},
        {bridge + "/afp-volume:host=mac,volume=Backup", "Backup on mac", "afp", "afp://mac/Backup/"},
        {bridge + "/mtp:host=Phone", "Phone", "mtp", "mtp://Phone/"},
        {bridge + "/gphoto2:host=Camera", "Camera", "gphoto2", "gphoto2://Camera/"},
        {bridge + "/archive:host=file%3A%2F%2F%2Ftmp%2Fa.zip", "a.zip", "archive", "archive://x/"},
    };
    DesktopMounts mounts(table, [&](std::string_view) { return gvfs; });

    const auto volumes = mounts.volumes();
    ASSERT_TRUE(volumes.has_value());
    ASSERT_EQ(volumes->size(), 6u + gvfs.size());
    int shares = 0;
    for (const VolumeInfo& volume : *volumes) {
        SCOPED_TRACE(volume.mountPoint);
        const bool network = volume.kind == MountKind::network;
        shares += network;
        EXPECT_EQ(mounts.isNetworkMountPoint(volume.mountPoint), network);
        EXPECT_EQ(mounts.isNetworkMountPoint(volume.mountPoint + "/"), network);
    }
    EXPECT_EQ(shares, 6);
    EXPECT_FALSE(mounts.isNetworkMountPoint("/mnt/share/below"));
    EXPECT_FALSE(mounts.isNetworkMountPoint(bridge + "/smb-share:server=nas,share=public/docs"));
    EXPECT_FALSE(mounts.isNetworkMountPoint(bridge));

    const auto share = mounts.shareUrl(bridge + "/smb-share:server=nas,share=public");
    ASSERT_TRUE(share.has_value());
    EXPECT_EQ(share->string(), "smb://nas/public/");
    // Kernel mounts of shares tell theirs from the mount table; others none.
    const auto kernelShare = mounts.shareUrl("/mnt/share");
    ASSERT_TRUE(kernelShare.has_value());
    EXPECT_EQ(kernelShare->string(), "smb://nas/Share");
    const auto sshfs = mounts.shareUrl("/home/alice/remote");
    ASSERT_TRUE(sshfs.has_value());
    EXPECT_EQ(sshfs->string(), "sftp://alice@nas/srv");
    EXPECT_FALSE(mounts.shareUrl("/media/usb").has_value());
    EXPECT_FALSE(mounts.shareUrl("/mnt/share/below").has_value());
}

TEST(DesktopMountsTest, TheSharesAreThoseOfThisSessionsBridgeWhenOtherSessionsHaveOnesMountedLater) {
    // Every user logged in has a GVfs bridge, and the mount table shows them
    // all: here another user's comes after ours.
    TemporaryDirectory directory;
    const std::string ours = directory.path() + "/run/user/1000/gvfs";
    const std::string theirs = directory.path() + "/run/user/1001/gvfs";
    const std::string table = directory.write(
        "mountinfo", "1 0 254:0 / / rw - ext4 /dev/vda rw\n"
                     "2 1 0:60 / " + ours + " rw - fuse.gvfsd-fuse gvfsd-fuse rw,user_id=1000\n"
                     "3 1 0:61 / " + theirs + " rw - fuse.gvfsd-fuse gvfsd-fuse rw,user_id=1001\n");
    const std::string share = ours + "/smb-share:server=nas,share=public";
    DesktopMounts mounts(
        table,
        [&](std::string_view fuseDirectory) {
            // GIO, as gvfsMountsBelow filters it: our mounts, below our bridge.
            return gvfsMountsBelow(fuseDirectory, {{"smb", share, "public on nas", "smb://nas/public/"}});
        },
        ours);

    const auto volumes = mounts.volumes();
    ASSERT_TRUE(volumes.has_value());
    const bool listed = std::any_of(volumes->begin(), volumes->end(), [&](const VolumeInfo& volume) {
        return volume.mountPoint == share && volume.kind == MountKind::network;
    });
    EXPECT_TRUE(listed) << "the share mounted in this session is missing";
    EXPECT_TRUE(mounts.isNetworkMountPoint(share));
    EXPECT_TRUE(mounts.shareUrl(share).has_value());
}

// Once the volumes are listed, the shares they were mounted from and the
// mount holding a folder are known without asking GIO again, from any thread.
TEST(DesktopMountsTest, TheGvfsMountsOfTheLastVolumeListAnswerWithoutAskingAgain) {
    TemporaryDirectory directory;
    const std::string bridge = directory.path() + "/gvfs";
    const std::string table = directory.write(
        "mountinfo", "1 0 254:0 / / rw - ext4 /dev/vda rw\n"
                     "2 1 0:60 / " + bridge + " rw - fuse.gvfsd-fuse gvfsd-fuse rw\n");
    const std::string docs = bridge + "/smb-share:server=nas,share=docs";
    const std::string root = bridge + "/sftp:host=nas,port=2222";
    int asked = 0;
    DesktopMounts mounts(table, [&](std::string_view) {
        ++asked;
        return std::vector<GvfsMount>{{docs, "docs on nas", "smb", "smb://nas/docs/"},
                                      {root, "nas", "sftp", "sftp://nas:2222/"}};
    });
    EXPECT_FALSE(mounts.gvfsMountHolding(docs).has_value()) << "known before GIO was asked";
    ASSERT_TRUE(mounts.volumes().has_value());
    ASSERT_EQ(asked, 1);

    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(mounts.shareUrl(docs)->string(), "smb://nas/docs/");
        EXPECT_EQ(mounts.shareUrl(root)->string(), "sftp://nas:2222/");
    }
    EXPECT_EQ(mounts.gvfsMountHolding(docs + "/2024/May")->uri, "smb://nas/docs/");
    EXPECT_EQ(mounts.gvfsMountHolding(root)->uri, "sftp://nas:2222/");
    EXPECT_FALSE(mounts.gvfsMountHolding(bridge + "/smb-share:server=nas,share=docs2").has_value());
    EXPECT_FALSE(mounts.gvfsMountHolding("/home").has_value());
    EXPECT_EQ(asked, 1);

    // A path the last list did not have is asked for, when it is below the
    // bridge; the status menu asks for every kernel share as well, whose
    // paths GVfs cannot have.
    EXPECT_FALSE(mounts.shareUrl(bridge + "/ftp:host=nas").has_value());
    EXPECT_EQ(asked, 2);
    for (const std::string& path :
         std::vector<std::string>{"/mnt/share", bridge, bridge + "-other/smb-share:server=nas,share=docs"})
        EXPECT_FALSE(mounts.shareUrl(path).has_value()) << path;
    EXPECT_EQ(asked, 2);
}

TEST(DesktopMountsTest, AnUnreadableMountTableHasNoVolumesAndNoShares) {
    TemporaryDirectory directory;
    DesktopMounts mounts(directory.path() + "/no-such-mountinfo", [](std::string_view) {
        ADD_FAILURE() << "GVfs asked without a mount table";
        return std::vector<GvfsMount>{};
    });
    EXPECT_FALSE(mounts.volumes().has_value());
    EXPECT_FALSE(mounts.isNetworkMountPoint("/mnt/share"));
}

TEST(MountClassificationTest, AGvfsMountFolderIsNamedAfterItsBackend) {
    struct Case {
        const char* name;
        const char* scheme;
        bool network;
    };
    const Case cases[] = {
        {"smb-share:server=nas,share=public", "smb", true},
        {"smb-server:server=nas", "smb", true},
        {"sftp:host=nas,user=alice", "sftp", true},
        {"ftp:host=ftp.example", "ftp", true},
        {"ftps:host=ftp.example", "ftps", true},
        {"dav:host=cloud,ssl=true", "dav", true},
        {"afp-volume:host=mac,volume=Backup", "afp", true},
        {"nfs:host=nas,volume=/export", "nfs", true},
        {"mtp:host=Phone", "mtp", false},
        {"gphoto2:host=Camera", "gphoto2", false},
        {"admin:", "admin", false},
        {"no-backend", "", false},
        {":host=nas", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gvfsSchemeOfMountName(c.name), c.scheme);
        EXPECT_EQ(isNetworkGvfsMountName(c.name), c.network);
    }
}

}  // namespace
}  // namespace lanterra::desktop
