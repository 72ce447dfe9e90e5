// The launch-time choice of saved servers to mount: those flagged for
// auto-connect whose share is not mounted already.

#include <utility>

#include "app/AppDelegate.h"
#include "app/MountedServerRule.h"
#include "autoconnect/AutoConnectCountdownWindowController.h"
#include "servers/ServerStore.h"

namespace lanterra {

void AppDelegate::showAutoConnectIfNeeded() {
    std::vector<ServerEntry> candidates;
    for (ServerEntry& server : ServerStore::load()) {
        if (server.autoConnect) candidates.push_back(std::move(server));
    }
    // Without a candidate the mounted volumes are not even asked for.
    if (candidates.empty()) return;

    std::vector<std::string> mountedPaths;
    for (const Volume& volume : mountedNetworkVolumes()) mountedPaths.push_back(volume.url.path());
    const std::vector<MountedShare> mounted = mountedShares(mountedPaths);

    std::vector<ServerEntry> entries;
    for (ServerEntry& server : candidates) {
        if (!serverCountsAsMounted(server.address, mounted)) entries.push_back(std::move(server));
    }
    if (entries.empty()) return;
    countdownController->showCountdown(std::move(entries));
}

}  // namespace lanterra
