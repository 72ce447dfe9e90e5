#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace lanterra::desktop::testsupport {

// A desktop's notification server of the test's own: it owns
// org.freedesktop.Notifications on the session bus while it lives, on a
// connection of its own, and keeps every notification it is sent.
class StandInNotificationServer final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notification {
        QString appName;
        QString appIcon;
        QString summary;
        QString body;
        QVariantMap hints;
    };

    StandInNotificationServer();
    ~StandInNotificationServer() override;

    bool isOnTheBus() const { return onTheBus_; }
    std::vector<Notification> received;

public Q_SLOTS:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout);
    QStringList GetCapabilities();
    void CloseNotification(uint id);
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion);

private:
    QDBusConnection connection_;
    bool onTheBus_ = false;
};

}  // namespace lanterra::desktop::testsupport
