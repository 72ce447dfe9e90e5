#pragma once

#include <string_view>
#include <vector>
#include <string>

namespace lanterra {

// Whether a saved server's share counts as mounted: the directory where the
// system mounts shares ("/Volumes"), a slash and the last component of the
// address's decoded path must equal one of `volumePaths` exactly. An address
// that is not a URL, or has no path after the host, never counts. Neither the
// scheme nor the host take part, and nothing is trimmed or case-folded.
bool serverCountsAsMounted(std::string_view address, const std::vector<std::string>& volumePaths);

}  // namespace lanterra
