#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

namespace lanterra::desktop::testsupport {

// A StatusNotifierWatcher of the test's own on the session bus, on a
// connection of its own: it owns org.kde.StatusNotifierWatcher while it
// lives and lists the items announced to it. Its methods, signals and
// properties are exported and introspectable, as a desktop's watcher is.
class StandInStatusNotifierWatcher final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    // `connectionName` tells apart two watchers of one test.
    explicit StandInStatusNotifierWatcher(const QString& connectionName = QStringLiteral("stand-in-watcher"));
    ~StandInStatusNotifierWatcher() override;

    // False when the bus refused the name (another watcher has it).
    bool isOnTheBus() const { return onTheBus_; }
    QStringList registeredItems() const { return registered_; }
    bool isHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString& service);
    void RegisterStatusNotifierHost(const QString& service);

Q_SIGNALS:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierItemUnregistered(const QString& service);
    void StatusNotifierHostRegistered();

private:
    QString connectionName_;
    QDBusConnection connection_;
    QStringList registered_;
    bool onTheBus_ = false;
};

}  // namespace lanterra::desktop::testsupport
