#include "app/MountedServerRule.h"

#include <algorithm>
#include <cctype>

#include "platform/runtime/Platform.h"
#include "platform/text/Text.h"

namespace lanterra {

namespace {

std::string_view lastComponent(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Whether the volume mounted from `mountedShare` is the share named `share`.
// SMB share names are case-insensitive, and the component that mounted it may
// have changed the case; every other protocol's names are compared exactly.
bool isMountOfShare(const platform::Url& mountedShare, const std::string& share) {
    const std::string mountedName = mountedShare.lastPathComponent();
    std::string scheme = mountedShare.scheme();
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme == "smb") return platform::caseInsensitivelyEqual(mountedName, share);
    return mountedName == share;
}

}  // namespace

bool serverCountsAsMounted(std::string_view address, const std::vector<std::string>& volumePaths) {
    const auto url = platform::Url::parse(address);
    if (!url) return false;
    const std::string share = url->lastPathComponent();
    auto& files = platform::current().fileManager();
    // A volume that knows the share it was mounted from is compared by that
    // share's name, not by the name of its mount point.
    if (!share.empty() && share != "/") {
        for (const auto& path : volumePaths) {
            const auto mountedShare = files.volumeURLForRemounting(path);
            if (mountedShare && isMountOfShare(*mountedShare, share)) return true;
        }
    }
    const auto volumesDirectory = files.volumesDirectoryPath();
    if (volumesDirectory) {
        const std::string expected = *volumesDirectory + "/" + share;
        return std::find(volumePaths.begin(), volumePaths.end(), expected) != volumePaths.end();
    }
    // No path after the host names no share.
    if (share.empty() || share == "/") return false;
    return std::any_of(volumePaths.begin(), volumePaths.end(),
                       [&](const std::string& path) { return lastComponent(path) == share; });
}

}  // namespace lanterra
