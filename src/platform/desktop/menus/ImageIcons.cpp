#include "platform/desktop/menus/ImageIcons.h"

#include <cmath>

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace lanterra::desktop {

namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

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

}  // namespace

QIcon ImageIcons::fallbackIcon(const std::string& name) {
    QStyle* style = QApplication::style();
    if (!style) return {};
    return style->standardIcon(standardPixmapFor(name));
}

QSize ImageIcons::drawingSize(const platform::Image& image) {
    auto pixels = [](double points) { return static_cast<int>(std::lround(points)); };
    if (image.size.width > 0 && image.size.height > 0)
        return {pixels(image.size.width), pixels(image.size.height)};
    if (image.symbolPointSize > 0) return {pixels(image.symbolPointSize), pixels(image.symbolPointSize)};
    const int side = QApplication::style() ? QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize) : 16;
    return {side, side};
}

QIcon ImageIcons::icon(const platform::Image& image) {
    QIcon icon;
    const QString name = QString::fromStdString(image.name);
    if (!image.name.empty() && image.name.front() == '/') {
        if (QFileInfo::exists(name)) icon = QIcon(name);
    } else if (!image.name.empty()) {
        icon = QIcon::fromTheme(name);
    }
    if (icon.isNull()) icon = fallbackIcon(image.name);
    if (icon.isNull()) return icon;

    // Draw at the size the program asked for, so a 16-point image stays 16
    // points wherever it is shown; both the plain and the high-density
    // pixmaps are kept.
    const QSize size = drawingSize(image);
    QIcon sized;
    for (int scale : {1, 2}) {
        const QSize box = size * scale;
        QPixmap pixmap = icon.pixmap(box);
        if (pixmap.isNull()) continue;
        if (pixmap.size() != box) {
            // Keep the picture's proportions, centred in the asked-for box.
            const QPixmap scaled = pixmap.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            pixmap = QPixmap(box);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.drawPixmap((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2, scaled);
        }
        pixmap.setDevicePixelRatio(scale);
        sized.addPixmap(pixmap);
    }
    return sized.isNull() ? icon : sized;
}

}  // namespace lanterra::desktop
