#pragma once

#include <optional>

#include "platform/values/Error.h"

namespace lanterra::platform {

// Whether the application starts when the user logs in.
enum class LoginItemStatus {
    notRegistered = 0,
    enabled = 1,
    requiresApproval = 2,
    notFound = 3,
};

// The system's registration of the main application as a login item. The
// status is read back from the system at every call: nothing is cached.
class LoginItemService {
public:
    virtual ~LoginItemService() = default;

    virtual LoginItemStatus status() const = 0;
    // Makes the application start at login; the error when the system refused.
    virtual std::optional<Error> registerItem() = 0;
    // Stops the application from starting at login; the error when the
    // system refused. Unregistering what is not registered succeeds.
    virtual std::optional<Error> unregisterItem() = 0;
};

}  // namespace lanterra::platform
