/*
 * Plays the panel side of a tray against a StatusNotifierItem: it reads the item's properties,
 * sends Activate or ContextMenu clicks and fetches introspection XML. Every request goes through
 * send(), which waits on the event loop so an item in this same process can reply. The item path
 * is fixed, and only the bus name varies per call.
 */
#include "desktop/tray/StandInStatusNotifierHost.h"

#include <QDBusArgument>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

#include "support/EventLoop.h"

namespace lanterra::desktop::testsupport {
namespace {

const QString connectionName = QStringLiteral("stand-in-host");
const QString itemPath = QStringLiteral("/StatusNotifierItem");
const QString itemInterface = QStringLiteral("org.kde.StatusNotifierItem");

}  // namespace

StandInStatusNotifierHost::StandInStatusNotifierHost()
    : connection_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName)) {}

StandInStatusNotifierHost::~StandInStatusNotifierHost() { QDBusConnection::disconnectFromBus(connectionName); }

std::optional<QDBusMessage> StandInStatusNotifierHost::send(const QDBusMessage& call) {
    // The watcher's signal wakes the event loop when the reply is in.
    QDBusPendingCallWatcher pending(connection_.asyncCall(call));
    bool finished = false;
    QObject::connect(&pending, &QDBusPendingCallWatcher::finished, [&finished] { finished = true; });
    // std::nullopt only after 20 seconds without a reply. An error reply is passed back for the
    // caller to check.
    if (!runUntil([&] { return finished; }, std::chrono::seconds(20))) return std::nullopt;
    return pending.reply();
}

// The item is always looked up at /StatusNotifierItem. Any failure gives an empty map.
QVariantMap StandInStatusNotifierHost::properties(const QString& service) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, itemPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("GetAll"));
    call << itemInterface;
    const auto reply = send(call);
    if (!reply || reply->type() != QDBusMessage::ReplyMessage || reply->arguments().isEmpty()) return {};
    return qdbus_cast<QVariantMap>(reply->arguments().constFirst());
}

// x and y go out as two int32 arguments after the method name's call. The result is false on a
// timeout or an error reply.
bool StandInStatusNotifierHost::click(const QString& service, const QString& method, int x, int y) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, itemPath, itemInterface, method);
    call << x << y;
    const auto reply = send(call);
    return reply && reply->type() == QDBusMessage::ReplyMessage;
}

// An empty string when no reply came, it was an error, or it had no arguments.
QString StandInStatusNotifierHost::introspect(const QString& service, const QString& path) {
    const QDBusMessage call = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    const auto reply = send(call);
    if (!reply || reply->type() != QDBusMessage::ReplyMessage || reply->arguments().isEmpty()) return {};
    return reply->arguments().constFirst().toString();
}

}  // namespace lanterra::desktop::testsupport
