#pragma once

#include <optional>
#include <string>

#include "platform/values/Error.h"

namespace lanterra::headless {

// A file or folder a test places in the in-memory file system's virtual
// directory tree.
struct VirtualFile {
    std::string path = {};  // absolute
    bool isDirectory = false;
    // Overrides of the values the listing reports; by default the localized
    // name and the name are the last path component.
    std::optional<std::string> localizedName = std::nullopt;
    std::optional<std::string> name = std::nullopt;
    // When set, a listing shows this entry as one whose values could not be
    // read (as reading them failed with this error).
    std::optional<platform::Error> readError = std::nullopt;
    // False to report no value at all for the localized name, or the name.
    bool hasLocalizedName = true;
    bool hasName = true;
};

}  // namespace lanterra::headless
