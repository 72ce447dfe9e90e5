/*
 * Stands in for the desktop notification service: it exports itself and takes the well-known name.
 * Notify records each notification and answers with the running count as its id, so the first
 * notification gets 1.
 */
#include "desktop/tray/StandInNotificationServer.h"

namespace lanterra::desktop::testsupport {
namespace {

const QString connectionName = QStringLiteral("stand-in-notifications");
const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");

}  // namespace

StandInNotificationServer::StandInNotificationServer()
    : connection_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName)) {
    // The name is requested only if exporting the object worked. A name already owned on the bus
    // leaves onTheBus_ false.
    onTheBus_ = connection_.registerObject(objectPath, this, QDBusConnection::ExportAllSlots) &&
                connection_.registerService(serviceName);
}

// The name is given back before the object and the connection go.
StandInNotificationServer::~StandInNotificationServer() {
    connection_.unregisterService(serviceName);
    connection_.unregisterObject(objectPath);
    QDBusConnection::disconnectFromBus(connectionName);
}

// Replaced ids, actions and timeouts are dropped. The id is the count after appending: 1, then 2,
// and so on.
uint StandInNotificationServer::Notify(const QString& appName, uint, const QString& appIcon, const QString& summary,
                                       const QString& body, const QStringList&, const QVariantMap& hints, int) {
    received.push_back({appName, appIcon, summary, body, hints});
    return static_cast<uint>(received.size());
}

// Only body text is offered as a capability.
QStringList StandInNotificationServer::GetCapabilities() { return {QStringLiteral("body")}; }

void StandInNotificationServer::CloseNotification(uint) {}

// Fills the three out-parameters and returns the server name.
QString StandInNotificationServer::GetServerInformation(QString& vendor, QString& version, QString& specVersion) {
    vendor = QStringLiteral("Lanterra tests");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("stand-in");
}

}  // namespace lanterra::desktop::testsupport
