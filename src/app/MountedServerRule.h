#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lanterra {

// Whether a saved server's share counts as mounted. Where the system mounts
// shares in one directory ("/Volumes"), that directory, a slash and the last
// component of the address's decoded path must equal one of `volumePaths`
// exactly. Where it has no such directory, a volume path must end in a
// component equal to that share name. An address that is not a URL, or has
// no path after the host, never counts. Neither the scheme nor the host take
// part, and nothing is trimmed or case-folded.
//
// A volume for which the file manager reports the share it was mounted from
// (volumeURLForRemounting: a GVfs mount, whose mount point is named
// "smb-share:server=nas,share=share") counts when the last component of that
// URL's path names the same share: exactly, except for an smb share, whose
// names SMB compares without regard to case.
bool serverCountsAsMounted(std::string_view address, const std::vector<std::string>& volumePaths);

}  // namespace lanterra
