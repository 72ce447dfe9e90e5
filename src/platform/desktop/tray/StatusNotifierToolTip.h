#pragma once

#include <QMetaType>
#include <QString>

#include "platform/desktop/tray/StatusNotifierPixmap.h"

class QDBusArgument;

namespace lanterra::desktop {

// A status notifier item's tool tip as it travels over D-Bus (signature
// "(sa(iiay)ss)"): an icon name, icon bitmaps, a title and a description.
struct StatusNotifierToolTip {
    QString iconName;
    StatusNotifierPixmaps pixmaps;
    QString title;
    QString description;

    // Registers the type with Qt's D-Bus marshalling.
    static void registerMetaType();
};

QDBusArgument& operator<<(QDBusArgument& argument, const StatusNotifierToolTip& toolTip);
const QDBusArgument& operator>>(const QDBusArgument& argument, StatusNotifierToolTip& toolTip);

}  // namespace lanterra::desktop

Q_DECLARE_METATYPE(lanterra::desktop::StatusNotifierToolTip)
