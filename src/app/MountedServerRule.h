#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/Url.h"

namespace lanterra {

// A server location in the parts the mounted-server rule compares, read
// from its URL once: the scheme and host in lower case, the port it reaches
// (its scheme's own when none is written), the decoded path without the
// slashes that end it ("" for a server's root) and its last component.
struct ShareLocation {
    std::string scheme;
    std::string host;
    std::optional<int> port;
    std::string path;
    std::string shareName;

    static ShareLocation of(const platform::Url& url);
};

// A mounted network volume as the mounted-server rule compares it: its path
// and, where the file manager reports it (volumeURLForRemounting: a GVfs
// mount, whose mount point is named "smb-share:server=nas,share=share", or a
// kernel mount of cifs, nfs or sshfs), the location it was mounted from.
struct MountedShare {
    std::string path;
    std::optional<ShareLocation> mountedFrom;
};

// The volumes at `volumePaths` with the locations they were mounted from,
// asked of the file manager once each: read once, then compared with every
// saved server.
std::vector<MountedShare> mountedShares(const std::vector<std::string>& volumePaths);

// Whether a saved server's share counts as mounted. Where the system mounts
// shares in one directory ("/Volumes"), that directory, a slash and the last
// component of the address's decoded path must equal one of the volume paths
// exactly. Where it has no such directory, a volume path must end in a
// component equal to that share name. An address that is not a URL, or has
// no path after the host, never counts that way. Neither the scheme nor the
// host take part, and nothing is trimmed or case-folded.
//
// A volume that reports the location it was mounted from counts when the
// last component of that location's path names the same share: exactly,
// except for an smb share, whose names SMB compares without regard to case.
// It counts too when that location is the address itself: the same scheme,
// host, port (a scheme's own port when none is written) and path, so a
// server's root counts as well; user names play no part.
bool serverCountsAsMounted(std::string_view address, const std::vector<MountedShare>& mounted);

// The same rule for volumes known by their paths only, asking the file
// manager for their locations now.
bool serverCountsAsMounted(std::string_view address, const std::vector<std::string>& volumePaths);

}  // namespace lanterra
