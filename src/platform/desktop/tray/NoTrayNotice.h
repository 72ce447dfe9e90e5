#pragma once

#include <QDBusConnection>
#include <QString>

namespace lanterra::desktop {

// The desktop notification shown when no system tray has appeared a while
// after start: without one the status item, and with it everything the
// utility does, cannot be reached. It says how to get a tray on the
// desktop in use, in the desktop's language.
class NoTrayNotice {
public:
    static QString summary();
    // The advice for the desktop named by `currentDesktop` (the value of
    // XDG_CURRENT_DESKTOP, a colon-separated list of names).
    static QString body(const QString& currentDesktop);
    // Sends the notification to org.freedesktop.Notifications on `bus`
    // without waiting for the answer; a desktop without a notification
    // server gets nothing.
    static void show(const QDBusConnection& bus);
};

}  // namespace lanterra::desktop
