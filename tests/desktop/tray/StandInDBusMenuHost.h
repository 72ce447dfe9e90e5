#pragma once

#include <optional>
#include <vector>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "platform/desktop/tray/DBusMenuTypes.h"

namespace lanterra::desktop::testsupport {

// A tray host reading an exported com.canonical.dbusmenu menu, as a test
// drives it: on a connection of its own it fetches layouts, sends events
// and hears the menu's signals. Every call is sent without blocking and
// waited for while Qt's event loop runs, so a menu exported by the test's
// own process can answer.
class StandInDBusMenuHost final : public QObject {
    Q_OBJECT

public:
    struct LayoutUpdate {
        uint revision = 0;
        int parent = 0;
    };

    StandInDBusMenuHost(QString service, QString path);
    ~StandInDBusMenuHost() override;

    // GetLayout; nothing when the call failed.
    std::optional<DBusMenuLayoutItem> layout(int parentId = 0, int depth = -1, const QStringList& names = {});
    // The revision the last layout() came with.
    uint lastRevision() const { return lastRevision_; }
    // Event(id, eventId); true when answered without an error.
    bool event(int id, const QString& eventId);
    bool aboutToShow(int id);
    bool aboutToShowGroup(const QList<int>& ids);
    // Any method of the interface; the reply, or nothing when none came.
    std::optional<QDBusMessage> call(const QString& method, const QVariantList& arguments);
    // The interface's properties (Version, Status...).
    QVariantMap properties();

    // What the menu announced, in order.
    std::vector<LayoutUpdate> layoutUpdates;
    DBusMenuItemPropertiesList updatedProperties;
    DBusMenuItemPropertyNamesList removedProperties;

private Q_SLOTS:
    void layoutUpdated(uint revision, int parent);
    void itemsPropertiesUpdated(const QDBusMessage& message);

private:
    QString service_;
    QString path_;
    QDBusConnection connection_;
    uint lastRevision_ = 0;
};

// Reading a layout: the node whose label is `label` among `node`'s
// children (labels as the host shows them, underscores doubled), its
// children's labels ("---" for a separator), and an item's property.
const DBusMenuLayoutItem* childLabelled(const DBusMenuLayoutItem& node, const QString& label);
std::vector<QString> childLabels(const DBusMenuLayoutItem& node);

}  // namespace lanterra::desktop::testsupport
