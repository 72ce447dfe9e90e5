/*
 * Turns a platform::Image into a QIcon. An absolute path loads the file; any other name is looked
 * up in the icon theme under ever more generic names, and the style's standard icons stand in when
 * nothing is found. The icon found is redrawn at the image's size at scales 1 and 2 and kept in a
 * cache keyed by theme, name and size, so a later call for the same key reuses it.
 */
#include "platform/desktop/menus/ImageIcons.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include "platform/desktop/menus/IconTheme.h"

namespace lanterra::desktop {

namespace {

// rfind starting at position 0 matches only at the start of the text.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Order matters: "folder-remote" is tested before the general "folder" prefix, and the optical
// prefixes before "drive-" and "media-". Anything unmatched, an empty name or a file path
// included, gets the plain file icon.
QStyle::StandardPixmap standardPixmapFor(const std::string& name) {
    if (name == "folder-remote" || startsWith(name, "network-")) return QStyle::SP_DriveNetIcon;
    if (name == "user-home") return QStyle::SP_DirHomeIcon;
    if (startsWith(name, "folder") || name == "inode-directory") return QStyle::SP_DirIcon;
    if (startsWith(name, "drive-optical") || startsWith(name, "media-optical")) return QStyle::SP_DriveCDIcon;
    if (startsWith(name, "drive-") || startsWith(name, "media-")) return QStyle::SP_DriveHDIcon;
    if (name == "view-refresh") return QStyle::SP_BrowserReload;
    if (name == "system-shutdown" || name == "application-exit") return QStyle::SP_TitleBarCloseButton;
    if (name == "dialog-warning") return QStyle::SP_MessageBoxWarning;
    if (name == "dialog-error") return QStyle::SP_MessageBoxCritical;
    if (name == "dialog-information" || name == "help-about") return QStyle::SP_MessageBoxInformation;
    return QStyle::SP_FileIcon;
}

// The generic icon of the file type an icon name stands for: file-type
// icons are named after their MIME type with the slash as a dash
// ("image-png" is image/png). Looked up in the MIME database by name, so no
// file is read.
QString genericIconOfType(const QString& iconName) {
    // A dash missing or at position 0 leaves no type; only the first dash becomes a slash, so
    // "application-x-tar" becomes "application/x-tar".
    const qsizetype dash = iconName.indexOf(QLatin1Char('-'));
    if (dash <= 0) return {};
    QString typeName = iconName;
    typeName[dash] = QLatin1Char('/');
    const QMimeType type = QMimeDatabase().mimeTypeForName(typeName);
    // An unknown type gives an empty name, which themeNamesFor skips.
    return type.isValid() ? type.genericIconName() : QString();
}

// The generic icon of a media type ("audio-" gives "audio-x-generic").
QString genericIconOfMedia(const QString& iconName) {
    static const char* const media[] = {"text", "image", "audio", "video", "font", "application"};
    for (const char* kind : media) {
        const QString prefix = QString::fromLatin1(kind) + QLatin1Char('-');
        // For example "video-mp4" gives "video-x-generic"; a name of no listed kind gives nothing.
        if (iconName.startsWith(prefix)) return prefix + QStringLiteral("x-generic");
    }
    return {};
}

QIcon themeIcon(const std::string& name) {
    // The theme is chosen before the first lookup.
    IconTheme::ensureChosen();
    for (const QString& candidate : ImageIcons::themeNamesFor(name)) {
        QIcon icon = QIcon::fromTheme(candidate);
        // The first candidate the theme has wins.
        if (!icon.isNull()) return icon;
    }
    return {};
}

QString cacheKey(const platform::Image& image, QSize size) {
    // The theme name is part of the key, so after a theme change icons are drawn anew; the
    // newlines keep the parts apart.
    return QIcon::themeName() + QLatin1Char('\n') + QString::fromStdString(image.name) + QLatin1Char('\n') +
           QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
}

}  // namespace

std::vector<QString> ImageIcons::themeNamesFor(const std::string& name) {
    std::vector<QString> names;
    auto add = [&names](const QString& candidate) {
        // Empty names and repeats are skipped: for "image-x-generic" the media lookup gives the
        // same name again, and it is tried once.
        if (!candidate.isEmpty() && std::find(names.begin(), names.end(), candidate) == names.end())
            names.push_back(candidate);
    };
    const QString own = QString::fromStdString(name);
    add(own);
    add(genericIconOfType(own));
    add(genericIconOfMedia(own));
    return names;
}

QIcon ImageIcons::fallbackIcon(const std::string& name) {
    QStyle* style = QApplication::style();
    // With no style, for example before QApplication exists, the result is a null icon.
    if (!style) return {};
    return style->standardIcon(standardPixmapFor(name));
}

QSize ImageIcons::drawingSize(const platform::Image& image) {
    // Points round to the nearest pixel: 15.5 gives 16.
    auto pixels = [](double points) { return static_cast<int>(std::lround(points)); };
    // Both sides must be positive; a size with one zero side falls through to the symbol point
    // size.
    if (image.size.width > 0 && image.size.height > 0)
        return {pixels(image.size.width), pixels(image.size.height)};
    if (image.symbolPointSize > 0) return {pixels(image.symbolPointSize), pixels(image.symbolPointSize)};
    const int side = QApplication::style() ? QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize) : 16;
    return {side, side};
}

QIcon ImageIcons::icon(const platform::Image& image) {
    // Menus are built on the main thread only; so is this cache.
    static QHash<QString, QIcon> drawn;
    // draw() computes the same drawingSize, so the key matches what is drawn.
    const QString key = cacheKey(image, drawingSize(image));
    auto found = drawn.constFind(key);
    if (found != drawn.constEnd()) return *found;
    QIcon icon = draw(image);
    // A null icon is cached too, so a name with no icon is not looked up again.
    drawn.insert(key, icon);
    return icon;
}

QIcon ImageIcons::draw(const platform::Image& image) {
    QIcon icon;
    // A leading '/' marks an absolute file path; the theme is not consulted for it, and a missing
    // file leaves the icon null for the fallback.
    if (!image.name.empty() && image.name.front() == '/') {
        const QString path = QString::fromStdString(image.name);
        if (QFileInfo::exists(path)) icon = QIcon(path);
    } else if (!image.name.empty()) {
        icon = themeIcon(image.name);
    }
    if (icon.isNull()) icon = fallbackIcon(image.name);
    // The result stays null only when no style exists.
    if (icon.isNull()) return icon;

    // Draw at the size the program asked for, so a 16-point image stays 16
    // points wherever it is shown; both the plain and the high-density
    // pixmaps are kept.
    const QSize size = drawingSize(image);
    QIcon sized;
    for (int scale : {1, 2}) {
        const QSize box = size * scale;
        // The pixmap can be smaller than the box, or of other proportions, when the icon lacks
        // that size.
        QPixmap pixmap = icon.pixmap(box);
        if (pixmap.isNull()) continue;
        if (pixmap.size() != box) {
            // Keep the picture's proportions, centred in the asked-for box.
            const QPixmap scaled = pixmap.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            pixmap = QPixmap(box);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            // For example a 32x24 scaled picture in a 32x32 box is drawn at (0, 4).
            painter.drawPixmap((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2, scaled);
        }
        // The ratio of 2 makes the double-size pixmap count as the same logical size, for
        // high-density screens.
        pixmap.setDevicePixelRatio(scale);
        sized.addPixmap(pixmap);
    }
    // When neither scale gave a pixmap, the unsized icon is returned.
    return sized.isNull() ? icon : sized;
}

}  // namespace lanterra::desktop
