/*
 * Tests how ImageIcons turns a platform::Image into a QIcon: theme names with generic fallbacks,
 * the style's standard icons when the theme has none, files given by absolute path, and the
 * drawing size. The themed fixture swaps in a three-icon theme for the process and restores the
 * previous one afterwards.
 */
#include "platform/desktop/menus/ImageIcons.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QStyle>

#include "support/TemporaryDirectory.h"

namespace lanterra::desktop {
namespace {

// Builds a square image of the given side, with no symbol point size.
platform::Image image(const std::string& name, double side) {
    platform::Image image;
    image.name = name;
    image.size = {side, side};
    return image;
}

TEST(ImageIconsTest, EveryNameGivesAnIconAtTheAskedSize) {
    for (const char* name : {"folder", "folder-remote", "text-x-generic", "application-pdf",
                             "application-x-no-such-type", "system-shutdown", "view-refresh", ""}) {
        const QIcon icon = ImageIcons::icon(image(name, 16));
        ASSERT_FALSE(icon.isNull()) << name;
        // Asking for 64 pixels and getting 16 shows the icon is drawn at the requested size and
        // not enlarged.
        EXPECT_EQ(icon.actualSize(QSize(64, 64)), QSize(16, 16)) << name;
    }
}

TEST(ImageIconsTest, NamesTheThemeLacksFallBackToTheStylesIconOfTheirKind) {
    struct Case {
        const char* name;
        QStyle::StandardPixmap expected;
    };
    const Case cases[] = {
        {"folder", QStyle::SP_DirIcon},
        {"folder-documents", QStyle::SP_DirIcon},
        {"folder-remote", QStyle::SP_DriveNetIcon},
        {"text-x-generic", QStyle::SP_FileIcon},
        {"application-pdf", QStyle::SP_FileIcon},
        {"view-refresh", QStyle::SP_BrowserReload},
    };
    for (const auto& c : cases) {
        // Compares the 16-pixel pixmaps pixel for pixel, since two separately made QIcons would
        // never be equal as objects.
        const QImage fallback = ImageIcons::fallbackIcon(c.name).pixmap(16, 16).toImage();
        const QImage expected = QApplication::style()->standardIcon(c.expected).pixmap(16, 16).toImage();
        EXPECT_EQ(fallback, expected) << c.name;
    }
}

TEST(ImageIconsTest, AnAbsolutePathIsAnImageFile) {
    testsupport::TemporaryDirectory directory;
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(QColor(255, 0, 0));
    const std::string path = directory / "logo.png";
    ASSERT_TRUE(red.save(QString::fromStdString(path)));

    const QImage drawn = ImageIcons::icon(image(path, 16)).pixmap(16, 16).toImage();
    // The centre pixel of the 8-pixel red file, drawn at 16, must stay red, which shows the file
    // itself was loaded.
    EXPECT_EQ(QColor(drawn.pixel(8, 8)), QColor(255, 0, 0));
}

TEST(ImageIconsTest, TheDrawingSizeComesFromTheSizeThenTheSymbolPointSize) {
    // Precedence: an explicit size first, then symbolPointSize, and otherwise the style's small
    // icon metric.
    EXPECT_EQ(ImageIcons::drawingSize(image("folder", 16)), QSize(16, 16));
    platform::Image symbol;
    symbol.name = "system-shutdown";
    symbol.symbolPointSize = 13;
    EXPECT_EQ(ImageIcons::drawingSize(symbol), QSize(13, 13));
    platform::Image plain;
    plain.name = "folder";
    const int small = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    EXPECT_EQ(ImageIcons::drawingSize(plain), QSize(small, small));
}

TEST(ImageIconsTest, AFileTypeTheThemeLacksGivesWayToItsGenericIcon) {
    struct Case {
        const char* name;
        std::vector<QString> tried;
    };
    const Case cases[] = {
        {"image-png", {"image-png", "image-x-generic"}},
        // The MIME database's generic icon where it names one, then the media type's.
        {"application-pdf", {"application-pdf", "x-office-document", "application-x-generic"}},
        {"text-x-csrc", {"text-x-csrc", "text-x-generic"}},
        {"audio-x-no-such-type", {"audio-x-no-such-type", "audio-x-generic"}},
        {"folder-remote", {"folder-remote"}},
        {"system-shutdown", {"system-shutdown"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ImageIcons::themeNamesFor(c.name), c.tried) << c.name;
}

// A small icon theme of its own: a red generic image icon, a green generic
// text icon and a blue folder, 16 pixels each.
class ThemedImageIconsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The theme name and search paths belong to the whole process, so they are saved here and
        // restored in TearDown to keep other tests unaffected.
        savedPaths_ = QIcon::themeSearchPaths();
        savedTheme_ = QIcon::themeName();
        for (const char* folder : {"LanterraTest", "LanterraTest/16x16", "LanterraTest/16x16/mimetypes",
                                   "LanterraTest/16x16/places"})
            directory_.makeDirectory(folder);
        // index.theme declares the two folders as fixed 16-pixel directories; without that, the
        // PNGs would not be found as theme icons.
        directory_.write("LanterraTest/index.theme",
                         "[Icon Theme]\nName=LanterraTest\nDirectories=16x16/mimetypes,16x16/places\n\n"
                         "[16x16/mimetypes]\nSize=16\nType=Fixed\n\n[16x16/places]\nSize=16\nType=Fixed\n");
        save("16x16/mimetypes/image-x-generic.png", Qt::red);
        save("16x16/mimetypes/text-x-generic.png", Qt::green);
        save("16x16/places/folder.png", Qt::blue);
        QIcon::setThemeSearchPaths({QString::fromStdString(directory_.path())});
        QIcon::setThemeName(QStringLiteral("LanterraTest"));
    }
    void TearDown() override {
        QIcon::setThemeSearchPaths(savedPaths_);
        QIcon::setThemeName(savedTheme_);
    }

    void save(const std::string& name, Qt::GlobalColor colour) {
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(QString::fromStdString(directory_ / ("LanterraTest/" + name))));
    }

private:
    testsupport::TemporaryDirectory directory_;
    QStringList savedPaths_;
    QString savedTheme_;
};

TEST_F(ThemedImageIconsTest, FilesShowTheThemesIconOfTheirType) {
    struct Case {
        const char* name;
        QColor expected;
    };
    const Case cases[] = {
        {"image-png", QColor(Qt::red)},
        {"image-jpeg", QColor(Qt::red)},
        {"text-x-csrc", QColor(Qt::green)},
        {"text-plain", QColor(Qt::green)},
        {"folder", QColor(Qt::blue)},
    };
    for (const auto& c : cases) {
        const QImage drawn = ImageIcons::icon(image(c.name, 16)).pixmap(16, 16).toImage();
        EXPECT_EQ(QColor(drawn.pixel(8, 8)), c.expected) << c.name;
    }
    // Nothing of its kind in the theme: the style's file icon.
    const QImage pdf = ImageIcons::icon(image("application-pdf", 16)).pixmap(16, 16).toImage();
    // The theme has neither x-office-document nor application-x-generic, so the whole chain fails
    // and the style's file icon is used.
    EXPECT_EQ(pdf, ImageIcons::fallbackIcon("application-pdf").pixmap(16, 16).toImage());
}

TEST_F(ThemedImageIconsTest, AnIconIsDrawnOncePerNameAndSize) {
    const QIcon first = ImageIcons::icon(image("image-png", 16));
    // An equal cacheKey means the same icon came back from a cache keyed by name and size. Another
    // size gives a distinct icon drawn at 32.
    EXPECT_EQ(ImageIcons::icon(image("image-png", 16)).cacheKey(), first.cacheKey());
    EXPECT_NE(ImageIcons::icon(image("image-png", 32)).cacheKey(), first.cacheKey());
    EXPECT_EQ(ImageIcons::icon(image("image-png", 32)).actualSize(QSize(64, 64)), QSize(32, 32));
}

}  // namespace
}  // namespace lanterra::desktop
