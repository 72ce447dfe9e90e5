#pragma once

#include <functional>

#include "platform/services/ShareMounting.h"
#include "platform/values/ServerAddress.h"

namespace lanterra::platform {

// The shares the user connects to in the system's Connect to Server dialog,
// on a system whose dialog hands them to the program to mount (a Linux
// desktop's dialog is the program's own). Where the file manager mounts
// what its dialog connects to by itself, the program hears of none.
class ConnectToServerRequests {
public:
    virtual ~ConnectToServerRequests() = default;

    // Mounts the share at `address`, as the user typed it, with the user
    // name and password typed into it, if any; `completion` tells the dialog
    // how the mount ended (it remembers an address that mounted). Runs on
    // the main thread.
    using Handler = std::function<void(const ServerAddress& address, ShareMounting::MountCompletion completion)>;
    // Who mounts what the dialog connects to from now on. Without one, the
    // dialog has the workspace mount it.
    virtual void setHandler(Handler handler) = 0;
};

}  // namespace lanterra::platform
