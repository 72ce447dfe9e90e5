#pragma once

#include "platform/values/MountRequest.h"

namespace lanterra::platform {

// Mounting network shares, offered by the workspace of each platform.
class ShareMounting {
public:
    virtual ~ShareMounting() = default;
    // Asks the system to mount a share. Returns at once: the mount, and any
    // look-up of the password it needs, happen off the main thread, and the
    // system tells the user if the mount fails.
    virtual void mountShare(const MountRequest& request) = 0;
};

// The current platform's share mounting: its workspace's, or nothing when
// the workspace offers none.
ShareMounting* shareMounting();

}  // namespace lanterra::platform
