#include "platform/desktop/menus/ImageIcons.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStyle>

#include "support/TemporaryDirectory.h"

namespace lanterra::desktop {
namespace {

platform::Image image(const std::string& name, double side) {
    platform::Image image;
    image.name = name;
    image.size = {side, side};
    return image;
}

TEST(ImageIconsTest, everyNameGivesAnIconAtTheAskedSize) {
    for (const char* name : {"folder", "folder-remote", "text-x-generic", "application-pdf",
                             "application-x-no-such-type", "system-shutdown", "view-refresh", ""}) {
        const QIcon icon = ImageIcons::icon(image(name, 16));
        ASSERT_FALSE(icon.isNull()) << name;
        EXPECT_EQ(icon.actualSize(QSize(64, 64)), QSize(16, 16)) << name;
    }
}

TEST(ImageIconsTest, namesTheThemeLacksFallBackToTheStylesIconOfTheirKind) {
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
        const QImage fallback = ImageIcons::fallbackIcon(c.name).pixmap(16, 16).toImage();
        const QImage expected = QApplication::style()->standardIcon(c.expected).pixmap(16, 16).toImage();
        EXPECT_EQ(fallback, expected) << c.name;
    }
}

TEST(ImageIconsTest, anAbsolutePathIsAnImageFile) {
    testsupport::TemporaryDirectory directory;
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(QColor(255, 0, 0));
    const std::string path = directory / "logo.png";
    ASSERT_TRUE(red.save(QString::fromStdString(path)));

    const QImage drawn = ImageIcons::icon(image(path, 16)).pixmap(16, 16).toImage();
    EXPECT_EQ(QColor(drawn.pixel(8, 8)), QColor(255, 0, 0));
}

TEST(ImageIconsTest, theDrawingSizeComesFromTheSizeThenTheSymbolPointSize) {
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

}  // namespace
}  // namespace lanterra::desktop
