#pragma once

#include <optional>
#include <string>

#include "platform/services/ImageLibrary.h"

namespace lanterra::desktop {

// The system symbols the program asks for, answered with the freedesktop
// icon-theme names that show the same thing ("power" is "system-shutdown").
// A symbol without a counterpart here is one the system does not have.
// Pictures read from files are named by their absolute path, one pixel to a
// point.
class ThemeImageLibrary final : public platform::ImageLibrary {
public:
    std::optional<platform::Image> systemSymbolImage(const std::string& name,
                                                     const std::string& accessibilityDescription) override;
    std::optional<platform::Image> withSymbolConfiguration(const platform::Image& image, double pointSize,
                                                           platform::SymbolWeight weight) override;
    // Reads only the file's header: the size, and whether it is a picture.
    std::optional<platform::Image> imageWithContentsOfFile(const std::string& path) override;
    platform::Image imageDrawnAtSize(const platform::Image& image, platform::Size size) override;

    // The icon-theme name standing for symbol `name`, if there is one.
    static std::optional<std::string> themeIconName(const std::string& symbolName);
};

}  // namespace lanterra::desktop
