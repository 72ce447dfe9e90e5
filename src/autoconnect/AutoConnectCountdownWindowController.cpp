#include "autoconnect/AutoConnectCountdownWindowController.h"

#include <utility>

namespace lanterra {

void AutoConnectCountdownWindowController::showCountdown(std::vector<ServerEntry> servers) {
    entries = std::move(servers);
}

}  // namespace lanterra
