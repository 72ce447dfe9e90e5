#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/mounts/GvfsMounts.h"
#include "platform/desktop/mounts/MountClassification.h"
#include "platform/desktop/mounts/MountInfo.h"

namespace lanterra::desktop {

// A mounted volume as the file manager reports it.
struct VolumeInfo {
    std::string mountPoint;
    MountKind kind = MountKind::local;
    // The name of the mount point's directory ("/" for the root); shown with
    // invalid UTF-8 replaced.
    std::string name;
    // What the desktop calls it: the name above for kernel mounts, GIO's
    // display name for GVfs mounts.
    std::string localizedName;

    bool isLocal() const { return kind != MountKind::network; }
};

// The last component of a mount point: "Share" for "/mnt/Share", "/" for "/".
std::string mountPointName(std::string_view mountPoint);

// The volumes of a mount table, in its order. Where several mounts share a
// mount point only the last one, the one mounted on top and so the one that
// can be seen there, is kept.
std::vector<VolumeInfo> kernelVolumes(const std::vector<MountEntry>& table);

// The mount point of GVfs's FUSE bridge, when it runs: the one mounted at
// `ownDirectory` (this session's), when the table has it. The table lists
// every session's bridge (each user's at /run/user/UID/gvfs); without ours,
// the last one mounted.
std::optional<std::string> gvfsFuseDirectory(const std::vector<MountEntry>& table,
                                             std::string_view ownDirectory = {});

// A GVfs mount as a volume named by GIO: a network volume when its scheme is
// a share's (isNetworkGvfsScheme), a local one otherwise.
VolumeInfo gvfsVolume(const GvfsMount& mount);

}  // namespace lanterra::desktop
