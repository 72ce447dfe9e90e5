#pragma once

#include <string>

#include "platform/values/Geometry.h"

namespace lanterra::platform {

enum class SymbolWeight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };

// An image as the program refers to it: a named icon (a file-type icon or a
// system symbol) at a size in points. The implementation draws it.
struct Image {
    std::string name;
    Size size;
    // A template image takes its colours from where it is shown.
    bool isTemplate = false;
    std::string accessibilityDescription;
    // Set when the image was derived with a symbol configuration.
    double symbolPointSize = 0;
    SymbolWeight symbolWeight = SymbolWeight::regular;

    bool operator==(const Image&) const = default;
};

}  // namespace lanterra::platform
