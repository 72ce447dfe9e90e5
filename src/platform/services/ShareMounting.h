#pragma once

#include <functional>
#include <optional>

#include "platform/values/MountRequest.h"
#include "platform/values/ServerAddress.h"
#include "platform/values/Url.h"

namespace lanterra::platform {

// How a mount that was asked for ended.
enum class MountOutcome {
    mounted,             // the share is mounted (or already was)
    cancelled,           // the user cancelled a password or a question
    credentialsRefused,  // the server did not accept the user name or password
    failed,              // anything else: no server, no answer, no such share
};

// Mounting network shares (Platform::shareMounting()).
class ShareMounting {
public:
    virtual ~ShareMounting() = default;
    // Called on the main thread once the mount has ended, with how it ended
    // and, for a share that is mounted, the folder where what was asked for
    // can be opened (a file URL) when the system tells it; nothing otherwise.
    using MountCompletion = std::function<void(MountOutcome outcome, const std::optional<Url>& folder)>;
    // Asks the system to mount a share. Returns at once: the mount, and any
    // look-up of the password it needs, happen off the main thread, and the
    // system tells the user if the mount fails (unless the request says not
    // to). `completion` (which may be empty) hears how it ended.
    virtual void mountShare(const MountRequest& request, MountCompletion completion) = 0;
    // As above, for an address the user typed into Connect to Server: the
    // server is answered with the user name and password typed into it, if
    // any, for this mount alone (the password is kept nowhere). A failure is
    // always told.
    virtual void mountShare(const ServerAddress& address, MountCompletion completion) = 0;
};

}  // namespace lanterra::platform
