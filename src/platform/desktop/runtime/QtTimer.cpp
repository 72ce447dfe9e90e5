#include "platform/desktop/runtime/QtTimer.h"

#include <QCoreApplication>
#include <QTimer>

#include "platform/desktop/runtime/Milliseconds.h"

namespace lanterra::desktop {

QtTimer::QtTimer(double interval, bool repeats, platform::TimerBlock block)
    : interval_(interval), repeats_(repeats), block_(std::move(block)), qtimer_(new QTimer()) {
    qtimer_->setTimerType(Qt::PreciseTimer);
    qtimer_->setSingleShot(!repeats_);
    qtimer_->setInterval(milliseconds(interval_));
    QObject::connect(qtimer_, &QTimer::timeout, qtimer_, [this] { fire(); });
}

QtTimer::~QtTimer() {
    qtimer_->stop();
    QObject::disconnect(qtimer_, nullptr, nullptr, nullptr);
    // The last reference may go while the QTimer is still delivering its
    // timeout; it is deleted once control is back in the event loop.
    if (QCoreApplication::instance())
        qtimer_->deleteLater();
    else
        delete qtimer_;
}

void QtTimer::schedule() {
    if (!valid_) return;
    scheduledSelf_ = shared_from_this();
    qtimer_->start();
}

void QtTimer::invalidate() {
    if (!valid_) return;
    valid_ = false;
    qtimer_->stop();
    // Dropping the run loop's hold may destroy this object; do it last.
    auto hold = std::move(scheduledSelf_);
}

void QtTimer::fire() {
    if (!valid_) return;
    // Stay alive through the block, whatever it does with its references.
    auto self = shared_from_this();
    if (block_) block_(*this);
    if (!repeats_) invalidate();
}

}  // namespace lanterra::desktop
