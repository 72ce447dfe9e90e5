/*
 * Builds and sends a desktop notification telling the user that no system tray is present. show()
 * asks summary() and body() for the translated texts, with body() choosing GNOME-specific advice
 * from XDG_CURRENT_DESKTOP. It sends the org.freedesktop.Notifications Notify call without waiting
 * for the answer.
 */
#include "platform/desktop/tray/NoTrayNotice.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QStringList>
#include <QVariantMap>

namespace lanterra::desktop {

namespace {

// The bus answers at once when a server is there; nothing waits for it.
constexpr int notifyTimeoutMs = 10000;

bool isDesktop(const QString& currentDesktop, const char* name) {
    // XDG_CURRENT_DESKTOP can list several names separated by colons: "ubuntu:GNOME" matches
    // GNOME, case is ignored, and empty parts are dropped.
    const QStringList names = currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return names.contains(QString::fromLatin1(name), Qt::CaseInsensitive);
}

}  // namespace

QString NoTrayNotice::summary() {
    return QCoreApplication::translate("lanterra::desktop::NoTrayNotice", "Lanterra needs a system tray");
}

QString NoTrayNotice::body(const QString& currentDesktop) {
    if (isDesktop(currentDesktop, "GNOME"))
        return QCoreApplication::translate(
            "lanterra::desktop::NoTrayNotice",
            "Its icon lives in the system tray, which GNOME shows only with the AppIndicator extension: install "
            "gnome-shell-extension-appindicator, turn on \"AppIndicator and KStatusNotifierItem Support\" in the "
            "Extensions app, then log out and in again. The icon appears as soon as there is a tray.");
    // Any other desktop, or an unset variable, gets this generic text.
    return QCoreApplication::translate(
        "lanterra::desktop::NoTrayNotice",
        "Its icon lives in the system tray, and this desktop shows none: add a system tray (status notifier or "
        "notification area) to your panel. The icon appears as soon as there is a tray.");
}

void NoTrayNotice::show(const QDBusConnection& bus) {
    // Without a bus connection, no notice is sent.
    if (!bus.isConnected()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("lanterra"));
    // Notify's arguments in order: app name, replaces id 0 for a new notification, icon name,
    // summary, body, no actions, hints, and expire timeout -1 so the server chooses the duration.
    call << QStringLiteral("Lanterra") << 0u << QStringLiteral("lanterra") << summary()
         << body(qEnvironmentVariable("XDG_CURRENT_DESKTOP")) << QStringList() << hints << -1;
    // The pending call is discarded, so any reply or error is ignored.
    bus.asyncCall(call, notifyTimeoutMs);
}

}  // namespace lanterra::desktop
