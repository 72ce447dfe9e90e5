// The mounted network volumes and the small icons shown in the menus. Nothing
// is cached: every call asks the system afresh.

#include <algorithm>

#include "app/AppDelegate.h"
#include "platform/text/Text.h"

namespace lanterra {

std::vector<AppDelegate::Volume> AppDelegate::mountedNetworkVolumes() const {
    using platform::ResourceKey;
    auto reported = platform::current().fileManager().mountedVolumeURLs(
        {ResourceKey::volumeIsLocal, ResourceKey::volumeLocalizedName, ResourceKey::volumeName},
        platform::VolumeEnumerationOptions::skipHiddenVolumes);
    if (!reported) return {};

    std::vector<Volume> volumes;
    for (platform::UrlWithResources& mounted : *reported) {
        if (!mounted.values) continue;  // unreadable volumes are left out silently
        platform::ResourceValues& values = *mounted.values;
        // Only a volume that says it is not local is a network share; one
        // that does not say is left out too.
        if (values.volumeIsLocal != false) continue;
        std::string name = values.volumeLocalizedName ? std::move(*values.volumeLocalizedName)
                           : values.volumeName        ? std::move(*values.volumeName)
                                                      : mounted.url.lastPathComponent();
        volumes.push_back(Volume{std::move(name), std::move(mounted.url)});
    }

    std::sort(volumes.begin(), volumes.end(), [](const Volume& a, const Volume& b) {
        return platform::localizedCaseInsensitiveCompare(a.name, b.name) ==
               platform::ComparisonResult::orderedAscending;
    });
    return volumes;
}

// A URL from a listing or the volume list already says whether it names a
// folder (its path ends in a slash), so the workspace need not look again.
platform::Image AppDelegate::icon(const platform::Url& url) {
    platform::Image image = platform::current().workspace().iconForItem(url.path(), url.hasDirectoryPath());
    image.size = platform::Size{16, 16};
    return image;
}

}  // namespace lanterra
