/*
 * Declares the bus-facing side of the menu. The fixed properties answer directly, and every slot
 * forwards to the exporter, which is held by reference. The signals are emitted by the exporter
 * itself, since automatic relaying is turned off.
 */
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusVariant>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/desktop/tray/DBusMenuTypes.h"

namespace lanterra::desktop {

class DBusMenuExporter;

// The com.canonical.dbusmenu interface (version 3) of a DBusMenuExporter on
// the bus. Qt builds the interface's introspection from the properties,
// slots and signals below (with the lists spelled out: Qt's D-Bus type
// registry knows them by those names).
class DBusMenuAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    // The adaptor is made a child of `exporter`, so the reference stays valid for the adaptor's
    // whole life.
    explicit DBusMenuAdaptor(DBusMenuExporter& exporter);

    uint version() const { return 3; }
    QString textDirection() const;
    // Always "normal": no attention state is ever reported.
    QString status() const { return QStringLiteral("normal"); }
    // An empty list adds no folders to search for icon names.
    QStringList iconThemePath() const { return {}; }

public Q_SLOTS:
    // Fills `layout` and returns the exporter's revision; an unknown parentId is answered with an
    // UnknownId error.
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   lanterra::desktop::DBusMenuLayoutItem& layout);
    QList<lanterra::desktop::DBusMenuItemProperties> GetGroupProperties(const QList<int>& ids,
                                                                        const QStringList& propertyNames);
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    QList<int> EventGroup(const QList<lanterra::desktop::DBusMenuEvent>& events);
    // Always answers false; changes are announced through LayoutUpdated instead.
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

Q_SIGNALS:
    void ItemsPropertiesUpdated(const QList<lanterra::desktop::DBusMenuItemProperties>& updatedProps,
                                const QList<lanterra::desktop::DBusMenuItemPropertyNames>& removedProps);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    DBusMenuExporter& exporter_;
};

}  // namespace lanterra::desktop
