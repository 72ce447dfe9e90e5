#include "platform/desktop/services/events/LogindSleepWatcher.h"

#include <utility>

namespace lanterra::desktop {

namespace {
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSignal = QStringLiteral("PrepareForSleep");
}  // namespace

LogindSleepWatcher::LogindSleepWatcher(QDBusConnection bus, Handler handler)
    : bus_(std::move(bus)), handler_(std::move(handler)) {
    // Naming the service makes the bus deliver the signal only from the
    // connection that owns it.
    listening_ = bus_.isConnected() &&
                 bus_.connect(kService, kPath, kInterface, kSignal, this, SLOT(prepareForSleep(bool)));
}

LogindSleepWatcher::~LogindSleepWatcher() {
    if (listening_) bus_.disconnect(kService, kPath, kInterface, kSignal, this, SLOT(prepareForSleep(bool)));
}

void LogindSleepWatcher::prepareForSleep(bool start) {
    if (handler_) handler_(start);
}

}  // namespace lanterra::desktop
