/*
 * Turns a QImage into the bytes status notifier hosts read, and lets Qt's D-Bus marshalling carry
 * it as an "(iiay)" structure. fromImage fills the bytes; registerMetaTypes must run before a
 * pixmap or list of them is sent, and the two operators then write and read the fields in one
 * order.
 */
#include "platform/desktop/tray/StatusNotifierPixmap.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QImage>

namespace lanterra::desktop {

StatusNotifierPixmap StatusNotifierPixmap::fromImage(const QImage& image) {
    // Converting first gives every image the same 32-bit layout, so each scan line can be read as
    // QRgb values whatever the source format.
    const QImage argb32 = image.convertToFormat(QImage::Format_ARGB32);
    StatusNotifierPixmap pixmap;
    pixmap.width = argb32.width();
    pixmap.height = argb32.height();
    // Four bytes a pixel: a 22 by 22 image reserves 1936 bytes, so the appends below need no
    // reallocation.
    pixmap.argb.reserve(qsizetype{4} * pixmap.width * pixmap.height);
    for (int y = 0; y < argb32.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb32.constScanLine(y));
        for (int x = 0; x < argb32.width(); ++x) {
            const QRgb pixel = row[x];
            // Taking the channels one by one fixes the byte order to alpha, red, green, blue on
            // any machine.
            pixmap.argb.append(static_cast<char>(qAlpha(pixel)));
            pixmap.argb.append(static_cast<char>(qRed(pixel)));
            pixmap.argb.append(static_cast<char>(qGreen(pixel)));
            pixmap.argb.append(static_cast<char>(qBlue(pixel)));
        }
    }
    return pixmap;
}

void StatusNotifierPixmap::registerMetaTypes() {
    qDBusRegisterMetaType<StatusNotifierPixmap>();
    qDBusRegisterMetaType<StatusNotifierPixmaps>();
}

QDBusArgument& operator<<(QDBusArgument& argument, const StatusNotifierPixmap& pixmap) {
    argument.beginStructure();
    // The order must match the reader below and the "(iiay)" signature.
    argument << pixmap.width << pixmap.height << pixmap.argb;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, StatusNotifierPixmap& pixmap) {
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.argb;
    argument.endStructure();
    return argument;
}

}  // namespace lanterra::desktop
