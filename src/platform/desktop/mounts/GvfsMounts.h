#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct _GMount GMount;

namespace lanterra::desktop {

// A mount made by GVfs (a share opened in the desktop's file manager, a
// phone, a camera) as it can be reached through GVfs's FUSE bridge.
struct GvfsMount {
    std::string path;         // the local path of the mount's root
    std::string displayName;  // GIO's name for it, e.g. "public on nas"
    std::string scheme;       // the URI scheme of its root: "smb", "sftp", "mtp", ...
    std::string uri;          // the root's URI as GVfs has it: "smb://nas/share/"

    bool operator==(const GvfsMount&) const = default;
};

// One mount as GIO's volume monitor lists it.
struct GioMountEntry {
    std::string scheme;               // of the mount root's URI
    std::optional<std::string> path;  // the root's local path, when it has one
    std::string name;
    std::string uri;
};

// The GVfs mounts among `listed` that have a local path strictly below
// `fuseDirectory` (the mount point of GVfs's FUSE bridge), in their order.
// Mounts of file: roots (local disks GIO also lists) are left out.
std::vector<GvfsMount> gvfsMountsBelow(std::string_view fuseDirectory, const std::vector<GioMountEntry>& listed);

// gvfsMountsBelow() of the mounts GIO's volume monitor lists now. The
// monitor is made on the first call and kept for the life of the process;
// must be called on the main thread.
std::vector<GvfsMount> remoteGvfsMounts(std::string_view fuseDirectory);

// Where this session's GVfs mounts its FUSE bridge: "gvfs" in the user's
// runtime directory, as GLib names it for gvfsd.
std::string ownGvfsFuseDirectory();

// The remote GVfs mount (any scheme but file) whose root has the local path
// `path`, with a reference the caller releases; null when there is none.
// Must be called on the main thread.
GMount* remoteGvfsMountAt(std::string_view path);

}  // namespace lanterra::desktop
