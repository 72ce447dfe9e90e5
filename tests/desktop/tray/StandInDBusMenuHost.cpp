/*
 * Plays a tray host reading a com.canonical.dbusmenu menu over a named session-bus connection of
 * its own. Each method call goes through call(), which sends asynchronously and spins the event
 * loop for up to 20 seconds, so a menu exported by this same process can answer. layout() decodes
 * GetLayout replies and remembers their revision. The slots hooked up in the constructor append
 * every LayoutUpdated and ItemsPropertiesUpdated signal to public lists, in arrival order.
 * childLabelled and childLabels read a decoded layout tree.
 */
#include "desktop/tray/StandInDBusMenuHost.h"

#include <QDBusArgument>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

#include "support/EventLoop.h"

namespace lanterra::desktop::testsupport {
namespace {

// The named connection is opened here and closed by the same name in the destructor, so its
// messages come from a sender other than the process's default connection.
const QString connectionName = QStringLiteral("stand-in-dbusmenu-host");
const QString menuInterface = QStringLiteral("com.canonical.dbusmenu");

}  // namespace

// The menu types are registered before the signal hookups, so later decoding of layouts and
// property lists has them.
StandInDBusMenuHost::StandInDBusMenuHost(QString service, QString path)
    : service_(std::move(service)),
      path_(std::move(path)),
      connection_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName)) {
    registerDBusMenuTypes();
    // Both signals are filtered to this service and path. ItemsPropertiesUpdated goes to a slot
    // taking the whole QDBusMessage, so its two arguments are decoded by hand.
    connection_.connect(service_, path_, menuInterface, QStringLiteral("LayoutUpdated"), this,
                        SLOT(layoutUpdated(uint,int)));
    connection_.connect(service_, path_, menuInterface, QStringLiteral("ItemsPropertiesUpdated"), this,
                        SLOT(itemsPropertiesUpdated(QDBusMessage)));
}

StandInDBusMenuHost::~StandInDBusMenuHost() { QDBusConnection::disconnectFromBus(connectionName); }

// Returns std::nullopt only on a 20-second timeout. An error reply is still returned, so callers
// check its type. The watcher and the flag live on this frame, which ends with the return.
std::optional<QDBusMessage> StandInDBusMenuHost::call(const QString& method, const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(service_, path_, menuInterface, method);
    message.setArguments(arguments);
    QDBusPendingCallWatcher pending(connection_.asyncCall(message));
    bool finished = false;
    QObject::connect(&pending, &QDBusPendingCallWatcher::finished, [&finished] { finished = true; });
    if (!runUntil([&] { return finished; }, std::chrono::seconds(20))) return std::nullopt;
    return pending.reply();
}

// GetLayout answers with (revision, layout). Any other argument count, an error reply or a timeout
// gives std::nullopt and leaves lastRevision_ unchanged. The default depth of -1 asks for the
// whole subtree.
std::optional<DBusMenuLayoutItem> StandInDBusMenuHost::layout(int parentId, int depth, const QStringList& names) {
    const auto reply = call(QStringLiteral("GetLayout"), {parentId, depth, names});
    if (!reply || reply->type() != QDBusMessage::ReplyMessage || reply->arguments().size() != 2) return std::nullopt;
    lastRevision_ = reply->arguments().at(0).toUInt();
    DBusMenuLayoutItem layout;
    reply->arguments().at(1).value<QDBusArgument>() >> layout;
    return layout;
}

// Event takes (id, eventId, data variant, timestamp). The data is an empty string wrapped in a
// variant, and the unsigned literal makes the timestamp a uint32.
bool StandInDBusMenuHost::event(int id, const QString& eventId) {
    const auto reply = call(QStringLiteral("Event"),
                            {id, eventId, QVariant::fromValue(QDBusVariant(QString())), 0u});
    return reply && reply->type() == QDBusMessage::ReplyMessage;
}

bool StandInDBusMenuHost::aboutToShow(int id) {
    const auto reply = call(QStringLiteral("AboutToShow"), {id});
    return reply && reply->type() == QDBusMessage::ReplyMessage;
}

// The id list is sent as one array argument.
bool StandInDBusMenuHost::aboutToShowGroup(const QList<int>& ids) {
    const auto reply = call(QStringLiteral("AboutToShowGroup"), {QVariant::fromValue(ids)});
    return reply && reply->type() == QDBusMessage::ReplyMessage;
}

// Same wait as call(), but on the Properties interface. A timeout, an error reply or a reply
// without arguments gives an empty map, and the first argument is cast to a map.
QVariantMap StandInDBusMenuHost::properties() {
    QDBusMessage message = QDBusMessage::createMethodCall(service_, path_, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("GetAll"));
    message << menuInterface;
    QDBusPendingCallWatcher pending(connection_.asyncCall(message));
    bool finished = false;
    QObject::connect(&pending, &QDBusPendingCallWatcher::finished, [&finished] { finished = true; });
    if (!runUntil([&] { return finished; }, std::chrono::seconds(20))) return {};
    const QDBusMessage reply = pending.reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return qdbus_cast<QVariantMap>(reply.arguments().constFirst());
}

// Pairs are appended and never cleared, so the list covers the host's whole lifetime.
void StandInDBusMenuHost::layoutUpdated(uint revision, int parent) { layoutUpdates.push_back({revision, parent}); }

// A message without exactly two arguments is dropped whole. Otherwise both lists grow by what it
// carried.
void StandInDBusMenuHost::itemsPropertiesUpdated(const QDBusMessage& message) {
    if (message.arguments().size() != 2) return;
    DBusMenuItemPropertiesList updated;
    message.arguments().at(0).value<QDBusArgument>() >> updated;
    DBusMenuItemPropertyNamesList removed;
    message.arguments().at(1).value<QDBusArgument>() >> removed;
    updatedProperties.append(updated);
    removedProperties.append(removed);
}

// Looks only at direct children and returns the first match. The pointer points into `node` and
// stays valid only while `node` lives unchanged; it is nullptr when no child matches.
const DBusMenuLayoutItem* childLabelled(const DBusMenuLayoutItem& node, const QString& label) {
    for (const DBusMenuLayoutItem& child : node.children)
        if (child.properties.value(QStringLiteral("label")).toString() == label) return &child;
    return nullptr;
}

// One entry per child, in order. A child without a label property gives an empty string.
std::vector<QString> childLabels(const DBusMenuLayoutItem& node) {
    std::vector<QString> labels;
    for (const DBusMenuLayoutItem& child : node.children) {
        if (child.properties.value(QStringLiteral("type")).toString() == QStringLiteral("separator"))
            labels.push_back(QStringLiteral("---"));
        else
            labels.push_back(child.properties.value(QStringLiteral("label")).toString());
    }
    return labels;
}

}  // namespace lanterra::desktop::testsupport
