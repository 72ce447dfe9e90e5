#pragma once

#include <optional>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariantMap>

namespace lanterra::desktop::testsupport {

// The host side of a tray, as a test drives it: on a connection of its own
// it reads an item's properties and sends it clicks, as a panel does. Every
// call is sent without blocking and waited for while Qt's event loop runs,
// so an item in the test's own process can answer.
class StandInStatusNotifierHost {
public:
    StandInStatusNotifierHost();
    ~StandInStatusNotifierHost();
    StandInStatusNotifierHost(const StandInStatusNotifierHost&) = delete;
    StandInStatusNotifierHost& operator=(const StandInStatusNotifierHost&) = delete;

    // org.freedesktop.DBus.Properties.GetAll of the item's interface.
    QVariantMap properties(const QString& service);
    // Sends `method` ("Activate", "ContextMenu") with a screen position;
    // true once the item answered without an error.
    bool click(const QString& service, const QString& method, int x, int y);
    // The introspection XML of `path` on `service`.
    QString introspect(const QString& service, const QString& path);

private:
    // The reply to `call`; nothing when none came in time.
    std::optional<QDBusMessage> send(const QDBusMessage& call);

    QDBusConnection connection_;
};

}  // namespace lanterra::desktop::testsupport
