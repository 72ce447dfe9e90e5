#pragma once

#include <optional>
#include <string>

#include "platform/Image.h"

namespace lanterra::platform {

// The system's named symbol images.
class ImageLibrary {
public:
    virtual ~ImageLibrary() = default;
    // The symbol named `name`, or nothing when the system has no such symbol.
    virtual std::optional<Image> systemSymbolImage(const std::string& name,
                                                   const std::string& accessibilityDescription) = 0;
    // A copy of a symbol image drawn at `pointSize` and `weight`; may be nothing.
    virtual std::optional<Image> withSymbolConfiguration(const Image& image, double pointSize,
                                                         SymbolWeight weight) = 0;
};

}  // namespace lanterra::platform
