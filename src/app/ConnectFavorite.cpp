// A favourite server chosen in the status menu: mounted at once with its
// stored credentials, without a countdown, and opened once it has mounted.

#include <any>
#include <string>

#include "app/AppDelegate.h"
#include "autoconnect/KeepMounted.h"
#include "servers/ServerStore.h"

namespace lanterra {

void AppDelegate::connectFavorite(platform::MenuItem* sender) {
    if (!sender) return;
    const auto* address = std::any_cast<std::string>(&sender->representedObject());
    if (!address) return;
    // The list may have changed since the menu was built: the server is
    // looked up again, the first one with this address; one removed since
    // then is not connected.
    for (const ServerEntry& server : ServerStore::load()) {
        if (server.address != *address) continue;
        // A server ticked for auto-connect is kept mounted again from now
        // on. The user waits on the mount, started here or joined: the menu
        // says it is connecting until it ends, and its folder opens.
        keepMounted->userMounts(server);
        mountsInFlight->mount(server, MountsInFlight::Asker::user, {});
        return;
    }
}

}  // namespace lanterra
