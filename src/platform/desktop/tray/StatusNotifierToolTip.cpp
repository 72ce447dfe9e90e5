/*
 * Carries a status notifier tool tip over Qt D-Bus as an "(sa(iiay)ss)" structure.
 */
#include "platform/desktop/tray/StatusNotifierToolTip.h"

#include <QDBusArgument>
#include <QDBusMetaType>

namespace lanterra::desktop {

void StatusNotifierToolTip::registerMetaType() {
    // The pixmap types are registered first, as the tool tip's signature contains a list of
    // pixmaps.
    StatusNotifierPixmap::registerMetaTypes();
    qDBusRegisterMetaType<StatusNotifierToolTip>();
}

QDBusArgument& operator<<(QDBusArgument& argument, const StatusNotifierToolTip& toolTip) {
    argument.beginStructure();
    // The field order here and in the reader below is the signature's; the two must change
    // together.
    argument << toolTip.iconName << toolTip.pixmaps << toolTip.title << toolTip.description;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, StatusNotifierToolTip& toolTip) {
    argument.beginStructure();
    argument >> toolTip.iconName >> toolTip.pixmaps >> toolTip.title >> toolTip.description;
    argument.endStructure();
    return argument;
}

}  // namespace lanterra::desktop
