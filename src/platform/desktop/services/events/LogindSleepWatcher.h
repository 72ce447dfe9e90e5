#pragma once

#include <QDBusConnection>
#include <QObject>
#include <functional>

namespace lanterra::desktop {

// Hears logind say that the machine is about to sleep and that it has woken
// (org.freedesktop.login1.Manager's PrepareForSleep signal, true before
// sleep, false after waking). Only the owner of the name
// org.freedesktop.login1 on the bus is listened to: on the system bus that
// is logind itself, whatever another program sends.
class LogindSleepWatcher final : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(bool goingToSleep)>;

    // Listens on `bus` (the system bus; a test's own bus in tests) while it
    // exists; `handler` runs on the main thread.
    LogindSleepWatcher(QDBusConnection bus, Handler handler);
    ~LogindSleepWatcher() override;
    LogindSleepWatcher(const LogindSleepWatcher&) = delete;
    LogindSleepWatcher& operator=(const LogindSleepWatcher&) = delete;

    // Whether the bus could be listened to (there may be no system bus).
    bool isListening() const { return listening_; }

private slots:
    void prepareForSleep(bool start);

private:
    QDBusConnection bus_;
    Handler handler_;
    bool listening_ = false;
};

}  // namespace lanterra::desktop
