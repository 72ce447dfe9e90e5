// Which saved servers are not mounted: the favourites the status menu
// offers, the servers auto-connect mounts at launch and keeps mounted.

#include <utility>

#include "app/AppDelegate.h"
#include "app/MountedServerRule.h"

namespace lanterra {

std::vector<ServerEntry> AppDelegate::serversNotMounted(std::vector<ServerEntry> servers, bool ServerEntry::*flag,
                                                        const std::vector<Volume>& volumes) {
    // The volumes' locations are asked for once, not once per server.
    std::vector<std::string> mountedPaths;
    mountedPaths.reserve(volumes.size());
    for (const Volume& volume : volumes) mountedPaths.push_back(volume.url.path());
    const std::vector<MountedShare> mounted = mountedShares(mountedPaths);

    std::vector<ServerEntry> notMounted;
    for (ServerEntry& server : servers) {
        if (server.*flag && !serverCountsAsMounted(server.address, mounted)) notMounted.push_back(std::move(server));
    }
    return notMounted;
}

}  // namespace lanterra
