#pragma once

#include <string_view>

#include "platform/desktop/mounts/MountInfo.h"

namespace lanterra::desktop {

// How a kernel mount is presented as a volume.
enum class MountKind {
    // A disk (or other local) file system the user may see: a local volume.
    local,
    // A share on another machine: a volume that is not local, never hidden.
    network,
    // Kernel, system and helper mounts (proc, tmpfs, cgroups, snaps, the
    // GVfs FUSE root, anything under /proc, /sys, /dev, /run, ...): left out
    // when hidden volumes are skipped, local otherwise.
    hidden,
};

// True for the file-system types that reach a share on another machine.
bool isNetworkFileSystem(std::string_view fsType);

MountKind classifyMount(const MountEntry& entry);

// True for the URI schemes of GVfs mounts that reach a share on another
// machine (smb, sftp, ftp, dav, nfs, afp, ...). Phones, cameras, archives
// and the admin backend are GVfs mounts too, but not shares.
bool isNetworkGvfsScheme(std::string_view scheme);

// True when `path` is `directory` or lies below it ("/mnt/a" is below "/mnt"
// and "/", not below "/mn").
bool isAtOrBelow(std::string_view path, std::string_view directory);

// The type GVfs's FUSE bridge shows in the mount table; its mount point is
// the directory under which GVfs exposes its remote mounts as local paths.
inline constexpr std::string_view gvfsFuseType = "fuse.gvfsd-fuse";

}  // namespace lanterra::desktop
