#include "platform/desktop/services/workspace/ThemeImageLibrary.h"

#include <string>

#include <gtest/gtest.h>

#include <QImage>

#include "support/TemporaryDirectory.h"
#include "support/contracts/ImageLibraryContract.h"

namespace lanterra::desktop {
namespace {

// Real picture files, written as PNG into a temporary directory.
struct ThemeImageLibraryHarness {
    platform::ImageLibrary& images() { return library; }
    std::string pictureFile(int width, int height) {
        const std::string path = directory / "picture.png";
        QImage picture(width, height, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        EXPECT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
        return path;
    }
    std::string fileThatIsNoPicture() { return directory.write("notes.png", "not a picture at all"); }

    testsupport::TemporaryDirectory directory;
    ThemeImageLibrary library;
};

TEST(ThemeImageLibraryTest, KnowsTheProgramsSymbolsByTheirThemeIcons) {
    ThemeImageLibrary library;
    auto power = library.systemSymbolImage("power", "Quit Lanterra");
    ASSERT_TRUE(power.has_value());
    EXPECT_EQ(power->name, "system-shutdown");
    EXPECT_EQ(power->accessibilityDescription, "Quit Lanterra");

    auto restart = library.systemSymbolImage("arrow.clockwise.circle", "Restart Lanterra");
    ASSERT_TRUE(restart.has_value());
    EXPECT_EQ(restart->name, "view-refresh");

    EXPECT_EQ(library.systemSymbolImage("no.such.symbol", "x"), std::nullopt);
    EXPECT_EQ(library.systemSymbolImage("", "x"), std::nullopt);
}

TEST(ThemeImageLibraryTest, ASymbolCannotBeDrawnAtNoSize) {
    ThemeImageLibrary library;
    auto power = library.systemSymbolImage("power", "Quit");
    ASSERT_TRUE(power.has_value());
    EXPECT_EQ(library.withSymbolConfiguration(*power, 0, platform::SymbolWeight::regular), std::nullopt);
}

}  // namespace
}  // namespace lanterra::desktop

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, ImageLibraryContract, desktop::ThemeImageLibraryHarness);
}  // namespace lanterra::testsupport
