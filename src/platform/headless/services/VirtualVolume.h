#pragma once

#include <optional>
#include <string>

#include "platform/values/Error.h"
#include "platform/values/Url.h"

namespace lanterra::headless {

// A volume a test mounts in the in-memory file system, as its file manager
// reports it.
struct VirtualVolume {
    std::string path = {};  // mount point, for example "/Volumes/Share"
    std::optional<bool> isLocal = false;
    std::optional<std::string> localizedName = std::nullopt;
    std::optional<std::string> name = std::nullopt;
    bool hidden = false;
    // When set, reading this volume's resource values fails with it.
    std::optional<platform::Error> readError = std::nullopt;
    // The share it was mounted from, when the system reports one (as for a
    // GVfs mount on the desktop); none by default, as on the system the
    // program was designed for.
    std::optional<platform::Url> urlForRemounting = std::nullopt;
};

}  // namespace lanterra::headless
