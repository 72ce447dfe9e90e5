#pragma once

// Named symbol images: which names exist is up to the test.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ImageLibrary.h"

namespace lanterra::headless {

class HeadlessImageLibrary final : public platform::ImageLibrary {
public:
    // A known symbol comes as a template image at its natural 16 x 16 points.
    std::optional<platform::Image> systemSymbolImage(const std::string& name,
                                                     const std::string& accessibilityDescription) override;
    // A copy of `image` carrying the configuration, drawn pointSize points square.
    std::optional<platform::Image> withSymbolConfiguration(const platform::Image& image, double pointSize,
                                                           platform::SymbolWeight weight) override;

    // The picture files a test has put in place, each with its size.
    std::optional<platform::Image> imageWithContentsOfFile(const std::string& path) override;
    // A copy of `image` with the new size.
    platform::Image imageDrawnAtSize(const platform::Image& image, platform::Size size) override;

    void setImageFile(const std::string& path, platform::Size size) { files_[path] = size; }

    void setKnownSymbols(std::optional<std::vector<std::string>> names) { known_ = std::move(names); }
    void setSymbolConfigurationFails(bool fails) { configurationFails_ = fails; }

private:
    std::optional<std::vector<std::string>> known_;  // nothing: every name is known
    bool configurationFails_ = false;
    std::map<std::string, platform::Size> files_;
};

}  // namespace lanterra::headless
