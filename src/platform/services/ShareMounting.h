#pragma once

#include <functional>

#include "platform/values/MountRequest.h"

namespace lanterra::platform {

// How a mount that was asked for ended.
enum class MountOutcome {
    mounted,             // the share is mounted (or already was)
    cancelled,           // the user cancelled a password or a question
    credentialsRefused,  // the server did not accept the user name or password
    failed,              // anything else: no server, no answer, no such share
};

// Mounting network shares, offered by the workspace of each platform.
class ShareMounting {
public:
    virtual ~ShareMounting() = default;
    // Called on the main thread once the mount has ended.
    using MountCompletion = std::function<void(MountOutcome outcome)>;
    // Asks the system to mount a share. Returns at once: the mount, and any
    // look-up of the password it needs, happen off the main thread, and the
    // system tells the user if the mount fails (unless the request says not
    // to). `completion` (which may be empty) hears how it ended.
    virtual void mountShare(const MountRequest& request, MountCompletion completion) = 0;
};

// The current platform's share mounting: its workspace's, or nothing when
// the workspace offers none.
ShareMounting* shareMounting();

}  // namespace lanterra::platform
