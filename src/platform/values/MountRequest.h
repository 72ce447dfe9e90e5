#pragma once

#include <optional>
#include <string>

#include "platform/values/Url.h"

namespace lanterra::platform {

// A share to mount and how to sign in to it. It never holds a password, only
// where one is kept: the mounter reads it from there if, and when, the
// server asks for it.
struct MountRequest {
    // An item of the secret store, by its service and account.
    struct SecretItem {
        std::string service;
        std::string account;
        bool operator==(const SecretItem&) const = default;
    };

    // The share's URL, without user information.
    Url url;
    // The user name to sign in with; empty for none given.
    std::string user;
    // Where the password is kept; nothing when none is.
    std::optional<SecretItem> passwordItem;
    // Whether a failure is shown to the user; it is logged either way. A
    // mount retried without the user asking is shown at its first failure
    // only.
    bool showsFailure = true;

    bool operator==(const MountRequest&) const = default;
};

}  // namespace lanterra::platform
