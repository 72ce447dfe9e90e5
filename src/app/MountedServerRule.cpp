#include "app/MountedServerRule.h"

#include <algorithm>

#include "platform/Platform.h"

namespace lanterra {

namespace {

std::string_view lastComponent(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool serverCountsAsMounted(std::string_view address, const std::vector<std::string>& volumePaths) {
    const auto url = platform::Url::parse(address);
    if (!url) return false;
    const std::string share = url->lastPathComponent();
    const auto volumesDirectory = platform::current().fileManager().volumesDirectoryPath();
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
