/*
 * Fabricates image values without reading any pixels. Symbol lookups answer from the test's list
 * of known names, configured and redrawn images are copies with new size fields, and file images
 * come from the sizes a test registered by path.
 */
#include "platform/headless/services/HeadlessImageLibrary.h"

#include <algorithm>

namespace lanterra::headless {

std::optional<platform::Image> HeadlessImageLibrary::systemSymbolImage(const std::string& name,
                                                                       const std::string& accessibilityDescription) {
    // With no list set, every name succeeds; with a list, even an empty one, a name outside it
    // yields nothing.
    if (known_ && std::find(known_->begin(), known_->end(), name) == known_->end()) return std::nullopt;
    platform::Image image;
    image.name = name;
    image.size = platform::Size{16, 16};
    image.accessibilityDescription = accessibilityDescription;
    return image;
}

std::optional<platform::Image> HeadlessImageLibrary::withSymbolConfiguration(const platform::Image& image,
                                                                             double pointSize,
                                                                             platform::SymbolWeight weight) {
    if (configurationFails_) return std::nullopt;
    auto configured = image;
    configured.symbolPointSize = pointSize;
    configured.symbolWeight = weight;
    // A point size of 12 gives a 12 x 12 image, replacing the symbol's 16 x 16.
    configured.size = platform::Size{pointSize, pointSize};
    return configured;
}

std::optional<platform::Image> HeadlessImageLibrary::imageWithContentsOfFile(const std::string& path) {
    auto found = files_.find(path);
    if (found == files_.end()) return std::nullopt;
    platform::Image image;
    image.name = path;
    image.size = found->second;
    return image;
}

platform::Image HeadlessImageLibrary::imageDrawnAtSize(const platform::Image& image, platform::Size size) {
    auto drawn = image;
    drawn.size = size;
    return drawn;
}

}  // namespace lanterra::headless
