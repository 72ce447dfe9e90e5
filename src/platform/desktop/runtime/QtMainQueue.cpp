#include "platform/desktop/runtime/QtMainQueue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include "platform/desktop/runtime/Milliseconds.h"

namespace lanterra::desktop {

// A queued call to the application object is posted as an event to the
// thread it lives in, the main thread; posting events is safe from any
// thread.
void QtMainQueue::async(platform::Block block) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;  // the program is ending: nothing runs any more
    QMetaObject::invokeMethod(application, [block = std::move(block)] { block(); }, Qt::QueuedConnection);
}

namespace {

void startSingleShot(double seconds, platform::Block block) {
    QTimer::singleShot(milliseconds(seconds), Qt::PreciseTimer, QCoreApplication::instance(),
                       [block = std::move(block)] { block(); });
}

}  // namespace

// A timer can only be started on a thread with an event loop, so a delay
// asked for on another thread is started on the main thread.
void QtMainQueue::asyncAfter(double seconds, platform::Block block) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    if (QThread::currentThread() != application->thread()) {
        async([seconds, block = std::move(block)]() mutable { startSingleShot(seconds, std::move(block)); });
        return;
    }
    startSingleShot(seconds, std::move(block));
}

}  // namespace lanterra::desktop
