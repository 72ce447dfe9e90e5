#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/ServerAddress.h"

namespace lanterra::desktop {

class ShareMounter;

// The shares a server offers, as GVfs browses them: the server's own
// location (smb://server/) is mounted first, asking for a password when the
// server wants one and telling a failure in a notice as any mount does, and
// then listed through GIO, asynchronously, on the main thread's GLib
// context. Only one listing runs at a time: a new one, or the list's end,
// abandons the one before without calling it back.
class ServerShareList {
public:
    struct Result {
        // True when the server's shares could be listed (there may be none).
        bool listed = false;
        // The shares' names as the server gives them, sorted as a person
        // would; hidden and administrative shares ("IPC$") left out.
        std::vector<std::string> shares;
        // Why the shares could not be listed; empty when the user cancelled
        // a password prompt or the failure has been told already.
        std::string problem;
    };
    using Completion = std::function<void(Result result)>;

    // Mounts the server locations with `mounter`, which outlives the list.
    explicit ServerShareList(ShareMounter& mounter);
    ~ServerShareList();
    ServerShareList(const ServerShareList&) = delete;
    ServerShareList& operator=(const ServerShareList&) = delete;

    // Lists the shares of the server `server` names (its path is ignored).
    void list(const platform::ServerAddress& server, Completion completion);
    // Abandons the listing in progress, if any.
    void cancel();

    // Whether `address` names a server rather than one of its shares: an smb
    // address without a path, or with "/" alone.
    static bool namesServerOnly(const platform::ServerAddress& address);
    // The address of the share `name` on the server `server` names, with the
    // server's user name and without its password.
    static std::string shareAddress(const platform::ServerAddress& server, const std::string& name);

private:
    struct Listing;
    ShareMounter& mounter_;
    std::shared_ptr<Listing> current_;
};

}  // namespace lanterra::desktop
