#pragma once

#include <optional>
#include <string>

#include "platform/values/MountRequest.h"
#include "platform/values/ServerAddress.h"

namespace lanterra::desktop {

// A share address taken apart for mounting it in this process: what GIO is
// given (never the password) and the credentials kept back to answer the
// server with when it asks.
struct ShareMountRequest {
    // The URL handed to GIO: the share URL with the user name alone. An
    // smb user name qualified by a domain is written "DOMAIN;user", the form
    // GVfs reads.
    std::string gioUri;
    // The share URL without any user information, for messages and log lines.
    std::string displayUri;
    // The server's host name, as the user wrote it (percent-decoded),
    // followed by a colon and the port when the address names one, as
    // GVfs's own prompts name it: "127.0.0.1:2121".
    std::string server;
    std::optional<std::string> user;
    std::optional<std::string> domain;
    // A password typed into an address, for this mount only.
    std::optional<std::string> password;
    // Where the password is kept, read only when the server asks for one.
    std::optional<platform::MountRequest::SecretItem> passwordItem;
    // Whether a failure is shown in a notice; it is logged either way.
    bool showsFailure = true;
};

// The request for a share address, with the user name and password it
// carries.
ShareMountRequest shareMountRequest(const platform::ServerAddress& address);
// The request for a share whose password, if any, is kept in the secret store.
ShareMountRequest shareMountRequest(const platform::MountRequest& mount);

}  // namespace lanterra::desktop
