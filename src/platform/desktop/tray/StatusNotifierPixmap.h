#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>

class QDBusArgument;
class QImage;

namespace lanterra::desktop {

// One bitmap of a status notifier item's icon as it travels over D-Bus
// (signature "(iiay)"): width, height, then the pixels row by row, each as
// alpha, red, green, blue bytes (32-bit ARGB in network byte order).
struct StatusNotifierPixmap {
    int width = 0;
    int height = 0;
    QByteArray argb;

    static StatusNotifierPixmap fromImage(const QImage& image);
    // Registers the type, and the list of it, with Qt's D-Bus marshalling.
    static void registerMetaTypes();
};

using StatusNotifierPixmaps = QList<StatusNotifierPixmap>;

QDBusArgument& operator<<(QDBusArgument& argument, const StatusNotifierPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, StatusNotifierPixmap& pixmap);

}  // namespace lanterra::desktop

Q_DECLARE_METATYPE(lanterra::desktop::StatusNotifierPixmap)
