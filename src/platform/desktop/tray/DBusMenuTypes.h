#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QDBusArgument;

namespace lanterra::desktop {

// The values of the com.canonical.dbusmenu interface as they travel over
// D-Bus.

// One node of a menu layout, "(ia{sv}av)": an item's id, its properties and
// its children, each child a variant holding a node of its own.
struct DBusMenuLayoutItem {
    int id = 0;
    QVariantMap properties;
    QList<DBusMenuLayoutItem> children;
};

// An item's properties, "(ia{sv})".
struct DBusMenuItemProperties {
    int id = 0;
    QVariantMap properties;
};
using DBusMenuItemPropertiesList = QList<DBusMenuItemProperties>;

// The properties an item no longer has, "(ias)".
struct DBusMenuItemPropertyNames {
    int id = 0;
    QStringList names;
};
using DBusMenuItemPropertyNamesList = QList<DBusMenuItemPropertyNames>;

// One event of a group, "(isvu)": the item, the event ("clicked",
// "opened", "closed", "hovered"), its data and the time it happened.
struct DBusMenuEvent {
    int id = 0;
    QString eventId;
    QVariant data;
    uint timestamp = 0;
};
using DBusMenuEventList = QList<DBusMenuEvent>;

// A key combination of a shortcut, "aas": each combination a list of
// modifier names ("Control", "Alt", "Shift", "Super") then the key.
using DBusMenuShortcut = QList<QStringList>;

// Registers every type above with Qt's D-Bus marshalling.
void registerDBusMenuTypes();

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayoutItem& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayoutItem& item);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemProperties& item);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemPropertyNames& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemPropertyNames& item);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event);

}  // namespace lanterra::desktop

Q_DECLARE_METATYPE(lanterra::desktop::DBusMenuLayoutItem)
Q_DECLARE_METATYPE(lanterra::desktop::DBusMenuItemProperties)
Q_DECLARE_METATYPE(lanterra::desktop::DBusMenuItemPropertyNames)
Q_DECLARE_METATYPE(lanterra::desktop::DBusMenuEvent)
