// A favourite server chosen in the status menu: mounted at once with its
// stored credentials, without a countdown.

#include <any>
#include <string>

#include "app/AppDelegate.h"
#include "servers/ServerMountUrl.h"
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
        // Unlike the launch-time mounting, an address that cannot be taken
        // apart is not opened as it stands.
        const auto url = ServerMountUrl::forServer(server, ServerMountUrl::PlainUrlFallback::none);
        // The new volume shows at the menu's next opening.
        if (url) platform::current().workspace().openURL(*url);
        return;
    }
}

}  // namespace lanterra
