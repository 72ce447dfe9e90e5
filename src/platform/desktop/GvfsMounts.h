#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lanterra::desktop {

// A remote mount made by GVfs (a share opened in the desktop's file manager)
// as it can be reached through GVfs's FUSE bridge.
struct GvfsMount {
    std::string path;         // the local path of the mount's root
    std::string displayName;  // GIO's name for it, e.g. "public on nas"

    bool operator==(const GvfsMount&) const = default;
};

// The remote GVfs mounts that have a local path below `fuseDirectory` (the
// mount point of GVfs's FUSE bridge), in GIO's order. Remote means the
// mount's root is not a file: URI. Asks GIO's volume monitor; must be called
// on the main thread.
std::vector<GvfsMount> remoteGvfsMounts(std::string_view fuseDirectory);

}  // namespace lanterra::desktop
