// The launch-time choice of saved servers to mount: those flagged for
// auto-connect whose share is not mounted already.

#include <algorithm>
#include <utility>

#include "app/AppDelegate.h"
#include "autoconnect/AutoConnectCountdownWindowController.h"
#include "servers/ServerStore.h"

namespace lanterra {

void AppDelegate::showAutoConnectIfNeeded() {
    std::vector<ServerEntry> servers = ServerStore::load();
    // Without a candidate the mounted volumes are not even asked for.
    const bool anyFlagged =
        std::any_of(servers.begin(), servers.end(), [](const ServerEntry& server) { return server.autoConnect; });
    if (!anyFlagged) return;

    std::vector<ServerEntry> entries =
        serversNotMounted(std::move(servers), &ServerEntry::autoConnect, mountedNetworkVolumes());
    if (entries.empty()) return;
    countdownController->showCountdown(std::move(entries));
}

}  // namespace lanterra
