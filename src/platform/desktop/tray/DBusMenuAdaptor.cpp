#include "platform/desktop/tray/DBusMenuAdaptor.h"

#include <QGuiApplication>

#include "platform/desktop/tray/DBusMenuExporter.h"

namespace lanterra::desktop {

DBusMenuAdaptor::DBusMenuAdaptor(DBusMenuExporter& exporter) : QDBusAbstractAdaptor(&exporter), exporter_(exporter) {
    // Signals are sent as the exporter emits them.
    setAutoRelaySignals(false);
}

QString DBusMenuAdaptor::textDirection() const {
    return QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr");
}

uint DBusMenuAdaptor::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                DBusMenuLayoutItem& layout) {
    if (!exporter_.getLayout(parentId, recursionDepth, propertyNames, layout)) exporter_.replyUnknownId(parentId);
    return exporter_.revision();
}

QList<DBusMenuItemProperties> DBusMenuAdaptor::GetGroupProperties(const QList<int>& ids,
                                                                  const QStringList& propertyNames) {
    return exporter_.getGroupProperties(ids, propertyNames);
}

QDBusVariant DBusMenuAdaptor::GetProperty(int id, const QString& name) {
    QVariant value;
    if (!exporter_.getProperty(id, name, value)) {
        exporter_.replyUnknownId(id);
        // Never sent: the error replaces it, but it must be a valid value.
        return QDBusVariant(QString());
    }
    return QDBusVariant(value);
}

void DBusMenuAdaptor::Event(int id, const QString& eventId, const QDBusVariant&, uint) {
    if (!exporter_.event(id, eventId)) exporter_.replyUnknownId(id);
}

QList<int> DBusMenuAdaptor::EventGroup(const QList<DBusMenuEvent>& events) { return exporter_.eventGroup(events); }

bool DBusMenuAdaptor::AboutToShow(int id) {
    if (!exporter_.aboutToShow(id)) exporter_.replyUnknownId(id);
    // Changes were announced with LayoutUpdated before this answer. A host
    // told here that an update is needed would take the next LayoutUpdated
    // of the same menu for the fetch it then makes, and miss the listing
    // that fills the menu.
    return false;
}

QList<int> DBusMenuAdaptor::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
    exporter_.aboutToShowGroup(ids, idErrors);
    // No update needed: see AboutToShow.
    return {};
}

}  // namespace lanterra::desktop
