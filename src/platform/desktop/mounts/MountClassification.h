#pragma once

#include <string>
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

// The URI scheme of the GVfs mount whose folder in GVfs's FUSE bridge is
// named `name`: the folder is named after the mount's backend and its
// parameters ("smb-share:server=nas,share=public" is an smb mount,
// "sftp:host=nas" an sftp one). Empty when the name has no backend.
std::string gvfsSchemeOfMountName(std::string_view name);

// Whether the GVfs mount whose FUSE folder is named `name` is a share on
// another machine: the same rule as isNetworkGvfsScheme, for a mount known
// only by its path.
bool isNetworkGvfsMountName(std::string_view name);

// True when `path` is `directory` or lies below it ("/mnt/a" is below "/mnt"
// and "/", not below "/mn").
bool isAtOrBelow(std::string_view path, std::string_view directory);

// The type GVfs's FUSE bridge shows in the mount table; its mount point is
// the directory under which GVfs exposes its remote mounts as local paths.
inline constexpr std::string_view gvfsFuseType = "fuse.gvfsd-fuse";

}  // namespace lanterra::desktop
