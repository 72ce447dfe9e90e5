#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/values/MountRequest.h"

namespace lanterra::desktop {

// Puts `password` into a secret-store item in place of what it holds (or
// makes the item), off the main thread: `saved` runs later on the main
// thread with the store's status, KeychainStatus::success or why the store
// refused. Never waits on the caller's thread.
using SecretSave = std::function<void(const platform::MountRequest::SecretItem& item, std::string password,
                                      std::function<void(std::int32_t status)> saved)>;

}  // namespace lanterra::desktop
