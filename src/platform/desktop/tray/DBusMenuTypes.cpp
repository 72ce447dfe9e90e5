/*
 * Implements D-Bus marshalling for the com.canonical.dbusmenu structures declared in the header.
 * Each operator pair writes and reads the fields inside one structure, in the order of the type's
 * signature. registerDBusMenuTypes must run before these types are sent or received through Qt's
 * D-Bus calls, since Qt finds the operators through that registration.
 */
#include "platform/desktop/tray/DBusMenuTypes.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusVariant>

namespace lanterra::desktop {

void registerDBusMenuTypes() {
    // The function-local static runs the registrations once, however often this is called, and C++
    // makes its first initialization thread-safe.
    static const bool registered = [] {
        qDBusRegisterMetaType<DBusMenuLayoutItem>();
        qDBusRegisterMetaType<DBusMenuItemProperties>();
        qDBusRegisterMetaType<DBusMenuItemPropertiesList>();
        qDBusRegisterMetaType<DBusMenuItemPropertyNames>();
        qDBusRegisterMetaType<DBusMenuItemPropertyNamesList>();
        qDBusRegisterMetaType<DBusMenuEvent>();
        qDBusRegisterMetaType<DBusMenuEventList>();
        qDBusRegisterMetaType<DBusMenuShortcut>();
        return true;
    }();
    (void)registered;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayoutItem& item) {
    argument.beginStructure();
    argument << item.id << item.properties;
    // The element type is given explicitly so that an item with no children still marshals as an
    // empty "av".
    argument.beginArray(QMetaType::fromType<QDBusVariant>());
    // Each child is wrapped in a variant, which nests the whole subtree recursively.
    for (const DBusMenuLayoutItem& child : item.children) argument << QDBusVariant(QVariant::fromValue(child));
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayoutItem& item) {
    argument.beginStructure();
    argument >> item.id >> item.properties;
    // Children are cleared first, so reading into an already used item replaces its children
    // rather than adding to them.
    item.children.clear();
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant variant;
        argument >> variant;
        // A child arrives as a D-Bus argument still to be read.
        const QVariant child = variant.variant();
        DBusMenuLayoutItem node;
        // A child that is not a nested argument is appended as a default node (id 0, no
        // properties), so the child count still matches what was sent.
        if (child.canConvert<QDBusArgument>()) child.value<QDBusArgument>() >> node;
        item.children.append(node);
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemProperties& item) {
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemProperties& item) {
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemPropertyNames& item) {
    argument.beginStructure();
    argument << item.id << item.names;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemPropertyNames& item) {
    argument.beginStructure();
    argument >> item.id >> item.names;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event) {
    argument.beginStructure();
    // data goes out wrapped as a variant, matching the "v" of (isvu); the reading operator unwraps
    // it again.
    argument << event.id << event.eventId << QDBusVariant(event.data) << event.timestamp;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event) {
    argument.beginStructure();
    QDBusVariant data;
    argument >> event.id >> event.eventId >> data >> event.timestamp;
    event.data = data.variant();
    argument.endStructure();
    return argument;
}

}  // namespace lanterra::desktop
