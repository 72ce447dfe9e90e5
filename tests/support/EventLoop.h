#pragma once

#include <chrono>
#include <functional>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace lanterra::desktop::testsupport {

// Runs Qt's event loop until `condition` holds, waiting for events rather
// than spinning; false when `timeout` passes first.
inline bool runUntil(const std::function<bool()>& condition,
                     std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    QDeadlineTimer deadline(timeout);
    // Wakes the wait below at the deadline when nothing else happens. It
    // repeats: a coarse timer may fire a little before the deadline, and a
    // single shot would then leave the last wait without a wake-up.
    QTimer wake;
    wake.start(timeout);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Delivers everything already posted (queued calls, deferred deletions).
inline void drainPostedEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace lanterra::desktop::testsupport
