/*
 * Stands in for the desktop's StatusNotifierWatcher: it exports its slots, signals and properties
 * and takes the watcher name. It also records each item registered, announcing it with a signal.
 */
#include "desktop/tray/StandInStatusNotifierWatcher.h"

namespace lanterra::desktop::testsupport {

StandInStatusNotifierWatcher::StandInStatusNotifierWatcher(const QString& connectionName)
    : connectionName_(connectionName),
      connection_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName)) {
    // ExportAllContents publishes the Q_PROPERTY values as well. The name is requested only after
    // the object is exported.
    onTheBus_ = connection_.registerObject(QStringLiteral("/StatusNotifierWatcher"), this,
                                           QDBusConnection::ExportAllContents) &&
                connection_.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
}

StandInStatusNotifierWatcher::~StandInStatusNotifierWatcher() {
    connection_.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    connection_.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    QDBusConnection::disconnectFromBus(connectionName_);
}

// Duplicates are kept: registering twice lists the service twice.
void StandInStatusNotifierWatcher::RegisterStatusNotifierItem(const QString& service) {
    registered_.append(service);
    emit StatusNotifierItemRegistered(service);
}

// The host's service is ignored; only the signal is emitted.
void StandInStatusNotifierWatcher::RegisterStatusNotifierHost(const QString&) { emit StatusNotifierHostRegistered(); }

}  // namespace lanterra::desktop::testsupport
