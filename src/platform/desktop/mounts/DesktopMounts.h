#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/Url.h"
#include "platform/desktop/mounts/GvfsMounts.h"
#include "platform/desktop/mounts/MountTableCache.h"
#include "platform/desktop/mounts/VolumeInfo.h"

namespace lanterra::desktop {

// What is mounted on this desktop and which of it is a network share: the
// kernel's mount table (cached) and GVfs's mounts, classified by one rule
// (MountClassification). The desktop platform makes one and shares it with
// the file manager, which lists the volumes, and the workspace, which tells
// a share's mount point by its icon and unmounts volumes.
class DesktopMounts {
public:
    // Where GVfs's remote mounts come from, given the FUSE bridge's directory.
    using GvfsMountSource = std::function<std::vector<GvfsMount>(std::string_view fuseDirectory)>;

    // The process's own mount table, GIO's list of GVfs mounts and this
    // session's FUSE bridge, unless a test gives others. The mount table
    // shows every session's bridge; only this session's holds its mounts.
    explicit DesktopMounts(std::string mountInfoPath = "/proc/self/mountinfo",
                           GvfsMountSource gvfsMounts = remoteGvfsMounts,
                           std::string ownFuseDirectory = ownGvfsFuseDirectory());

    // The mount table, read again only when it has changed. Any thread.
    MountTableCache& table() { return table_; }

    // The kernel's volumes plus GVfs's; nothing when the mount table cannot
    // be read. Asks the GVfs source (GIO: main thread only).
    std::optional<std::vector<VolumeInfo>> volumes();

    // The share the mount at `volumePath` was mounted from: for a kernel
    // mount of a network file system, what its line of the mount table as
    // last read says (KernelMountOrigin); for a GVfs mount, its location
    // ("smb://nas/share/"); nothing for any other path. Answered from the
    // table and GVfs mounts the last volumes() saw, so asking for each
    // volume of one listing costs no system call; asks the GVfs source only
    // for a path below the FUSE bridge those did not have.
    std::optional<platform::Url> shareUrl(const std::string& volumePath);

    // The GVfs mount whose root is `path` or holds it, among those the last
    // volumes() saw; nothing when none does. Any thread.
    std::optional<GvfsMount> gvfsMountHolding(std::string_view path) const;

    // Whether `path` is the mount point of a network volume, by the same
    // rule as volumes() but told from the mount table as last read and
    // GVfs's mount names alone: neither the path nor the table is looked at
    // again, since a share may not answer and the question comes once per
    // entry of a listing. Any thread.
    bool isNetworkMountPoint(std::string_view path);

private:
    // The origin of the kernel mount at `volumePath` in the table as last read.
    std::optional<platform::Url> kernelMountOrigin(const std::string& volumePath);
    // Asks the GVfs source and keeps what it said for the questions above.
    std::vector<GvfsMount> listGvfsMounts(std::string_view fuseDirectory);

    MountTableCache table_;
    GvfsMountSource gvfsMounts_;
    std::string ownFuseDirectory_;

    mutable std::mutex seenMutex_;
    std::vector<GvfsMount> seenGvfsMounts_;
};

}  // namespace lanterra::desktop
