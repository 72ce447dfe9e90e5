#pragma once

#include <optional>
#include <string>

#include "platform/windows/Image.h"

namespace lanterra::platform {

// The system's named symbol images, and images read from files.
class ImageLibrary {
public:
    virtual ~ImageLibrary() = default;
    // The symbol named `name`, or nothing when the system has no such symbol.
    virtual std::optional<Image> systemSymbolImage(const std::string& name,
                                                   const std::string& accessibilityDescription) = 0;
    // A copy of a symbol image drawn at `pointSize` and `weight`; may be nothing.
    virtual std::optional<Image> withSymbolConfiguration(const Image& image, double pointSize,
                                                         SymbolWeight weight) = 0;
    // The picture in the file at `path`, at its natural size in points;
    // nothing when the file cannot be read as a picture.
    virtual std::optional<Image> imageWithContentsOfFile(const std::string& path) = 0;
    // A new image `size` big with the whole of `image` drawn into it,
    // stretched to fill it, over a transparent ground at full opacity.
    virtual Image imageDrawnAtSize(const Image& image, Size size) = 0;
};

}  // namespace lanterra::platform
