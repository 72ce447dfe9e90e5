#pragma once

#include <vector>

#include "platform/Object.h"
#include "servers/ServerEntry.h"

namespace lanterra {

// The window that counts down before mounting the servers chosen at launch.
// So far it only keeps the servers it is given: no window, countdown or
// mounting yet.
class AutoConnectCountdownWindowController final : public platform::Object {
public:
    // The servers of the latest countdown, in the order given.
    std::vector<ServerEntry> entries;

    // Takes the servers to mount. Showing the window and counting down are
    // not built yet.
    void showCountdown(std::vector<ServerEntry> entries);
};

}  // namespace lanterra
