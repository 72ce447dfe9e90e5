#include "app/MountedServerRule.h"

#include <algorithm>

#include "platform/Platform.h"

namespace lanterra {

bool serverCountsAsMounted(std::string_view address, const std::vector<std::string>& volumePaths) {
    const auto url = platform::Url::parse(address);
    if (!url) return false;
    const std::string expected =
        platform::current().fileManager().volumesDirectoryPath() + "/" + url->lastPathComponent();
    return std::find(volumePaths.begin(), volumePaths.end(), expected) != volumePaths.end();
}

}  // namespace lanterra
