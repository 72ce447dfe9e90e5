// Which saved servers are not mounted: the favourites the status menu
// offers, the servers auto-connect mounts at launch and keeps mounted.

#include <utility>

#include "app/AppDelegate.h"
#include "app/MountedServerRule.h"

namespace lanterra {

std::vector<ServerEntry> AppDelegate::serversNotMounted(std::vector<ServerEntry> servers, bool ServerEntry::*flag,
                                                        const std::vector<Volume>& volumes) {
    // The volumes' locations are asked for once, not once per server.
    const std::vector<MountedShare> mounted = mountedShares(volumePaths(volumes));

    std::vector<ServerEntry> notMounted;
    for (ServerEntry& server : servers) {
        if (server.*flag && !serverCountsAsMounted(server.address, mounted)) notMounted.push_back(std::move(server));
    }
    return notMounted;
}

std::vector<std::string> AppDelegate::volumePaths(const std::vector<Volume>& volumes) {
    std::vector<std::string> paths;
    paths.reserve(volumes.size());
    for (const Volume& volume : volumes) paths.push_back(volume.url.path());
    return paths;
}

}  // namespace lanterra
