#include "platform/desktop/mounts/GvfsMounts.h"

#include <gtest/gtest.h>

namespace lanterra::desktop {
namespace {

// What GIO's volume monitor could list on a desktop whose FUSE bridge is at
// /run/user/1000/gvfs: only mounts strictly below the bridge that are not
// local file: roots are GVfs's.
TEST(GvfsMountsTest, KeepsTheMountsBelowTheBridgeThatAreNotLocalFiles) {
    const std::vector<GioMountEntry> listed = {
        {"smb", "/run/user/1000/gvfs/smb-share:server=nas,share=public", "public on nas", "smb://nas/public/"},
        {"file", "/run/media/alice/USB Stick", "USB Stick", ""},
        // Below the bridge by path, but a local root.
        {"file", "/run/user/1000/gvfs/odd", "odd", ""},
        // No FUSE path: the bridge does not serve it.
        {"sftp", std::nullopt, "build-host", ""},
        // The bridge itself, and a directory that only starts like it.
        {"smb", "/run/user/1000/gvfs", "bridge", ""},
        {"smb", "/run/user/1000/gvfs-other/smb-share:server=nas,share=x", "x on nas", ""},
        {"mtp", "/run/user/1000/gvfs/mtp:host=Phone", "Phone", "mtp://Phone/"},
        {"sftp", "/run/user/1000/gvfs/sftp:host=build-host", "SFTP for alice on build-host", ""},
    };
    const std::vector<GvfsMount> expected = {
        {"/run/user/1000/gvfs/smb-share:server=nas,share=public", "public on nas", "smb", "smb://nas/public/"},
        {"/run/user/1000/gvfs/mtp:host=Phone", "Phone", "mtp", "mtp://Phone/"},
        {"/run/user/1000/gvfs/sftp:host=build-host", "SFTP for alice on build-host", "sftp", ""},
    };
    EXPECT_EQ(gvfsMountsBelow("/run/user/1000/gvfs", listed), expected);
    EXPECT_EQ(gvfsMountsBelow("/nonexistent/lanterra-gvfs-bridge", listed), std::vector<GvfsMount>{});
}

}  // namespace
}  // namespace lanterra::desktop
