#include "platform/desktop/runtime/QtMainQueue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include "platform/desktop/runtime/Milliseconds.h"

namespace lanterra::desktop {

void QtMainQueue::async(platform::Block block) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), [block = std::move(block)] { block(); },
                              Qt::QueuedConnection);
}

void QtMainQueue::asyncAfter(double seconds, platform::Block block) {
    QTimer::singleShot(milliseconds(seconds), Qt::PreciseTimer, QCoreApplication::instance(),
                       [block = std::move(block)] { block(); });
}

}  // namespace lanterra::desktop
