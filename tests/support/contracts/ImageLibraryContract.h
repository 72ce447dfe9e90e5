#pragma once

// What every implementation of platform::ImageLibrary promises, as typed
// tests. A test program instantiates them with a harness of its
// implementation:
//   platform::ImageLibrary& images();
//   // The absolute path of a picture file `width` x `height` pixels big.
//   std::string pictureFile(int width, int height);
//   // The absolute path of a file that is no picture.
//   std::string fileThatIsNoPicture();

#include <gtest/gtest.h>

#include <string>

#include "platform/services/ImageLibrary.h"

namespace lanterra::testsupport {

template <class Harness>
class ImageLibraryContract : public ::testing::Test {
protected:
    Harness harness;
};

TYPED_TEST_SUITE_P(ImageLibraryContract);

// The symbols of the restart and quit items, at the menu's text size.
TYPED_TEST_P(ImageLibraryContract, TheProgramsSymbolsExistAndTakeTheirConfiguration) {
    auto& images = this->harness.images();
    for (const char* name : {"power", "arrow.clockwise.circle"}) {
        const auto symbol = images.systemSymbolImage(name, "Quit Lanterra");
        ASSERT_TRUE(symbol.has_value()) << name;
        EXPECT_FALSE(symbol->name.empty()) << name;
        EXPECT_EQ(symbol->accessibilityDescription, "Quit Lanterra") << name;

        const auto configured = images.withSymbolConfiguration(*symbol, 13, platform::SymbolWeight::semibold);
        ASSERT_TRUE(configured.has_value()) << name;
        EXPECT_EQ(configured->name, symbol->name);
        EXPECT_EQ(configured->accessibilityDescription, "Quit Lanterra");
        EXPECT_EQ(configured->symbolPointSize, 13);
        EXPECT_EQ(configured->symbolWeight, platform::SymbolWeight::semibold);
        EXPECT_EQ(configured->size, (platform::Size{13, 13}));
    }
}

// The About panel's logo: read at its natural size, then drawn at another.
TYPED_TEST_P(ImageLibraryContract, APictureFileIsReadAtItsNaturalSizeAndDrawnAtAnother) {
    auto& images = this->harness.images();
    const std::string path = this->harness.pictureFile(120, 48);
    const auto picture = images.imageWithContentsOfFile(path);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->size, (platform::Size{120, 48}));

    const auto drawn = images.imageDrawnAtSize(*picture, {60, 24});
    EXPECT_EQ(drawn.size, (platform::Size{60, 24}));
    EXPECT_EQ(drawn.name, picture->name) << "the same picture";
}

TYPED_TEST_P(ImageLibraryContract, WhatCannotBeReadAsAPictureIsNothing) {
    auto& images = this->harness.images();
    EXPECT_EQ(images.imageWithContentsOfFile(this->harness.fileThatIsNoPicture()), std::nullopt);
    EXPECT_EQ(images.imageWithContentsOfFile("/nonexistent/AppsLogo.png"), std::nullopt);
    EXPECT_EQ(images.imageWithContentsOfFile(""), std::nullopt);
}

REGISTER_TYPED_TEST_SUITE_P(ImageLibraryContract, TheProgramsSymbolsExistAndTakeTheirConfiguration,
                            APictureFileIsReadAtItsNaturalSizeAndDrawnAtAnother,
                            WhatCannotBeReadAsAPictureIsNothing);

}  // namespace lanterra::testsupport
