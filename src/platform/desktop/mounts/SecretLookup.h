#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/values/MountRequest.h"

namespace lanterra::desktop {

// Reads the password kept in a secret-store item, off the main thread:
// `found` runs later on the main thread with the password, or with nothing
// when the item holds none or the store cannot be read. Never waits on the
// caller's thread.
using SecretLookup = std::function<void(const platform::MountRequest::SecretItem& item,
                                        std::function<void(std::optional<std::string> password)> found)>;

}  // namespace lanterra::desktop
