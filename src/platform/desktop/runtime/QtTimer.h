#pragma once

#include <memory>

#include "platform/runtime/RunLoop.h"

class QTimer;

namespace lanterra::desktop {

// A timer of the main run loop, driven by a QTimer. Like a scheduled timer
// of the run loop it keeps itself alive while it is valid, so the program
// may drop its reference; invalidating it (or a one-shot timer firing) lets
// it go. It stays intact when its own block invalidates it or drops the
// last reference to it while firing.
class QtTimer final : public platform::Timer, public std::enable_shared_from_this<QtTimer> {
public:
    QtTimer(double interval, bool repeats, platform::TimerBlock block);
    ~QtTimer() override;
    QtTimer(const QtTimer&) = delete;
    QtTimer& operator=(const QtTimer&) = delete;

    // Starts the countdown; the timer keeps itself alive from now on until
    // it is invalidated.
    void schedule();

    void invalidate() override;
    bool isValid() const override { return valid_; }
    double timeInterval() const override { return interval_; }
    bool repeats() const { return repeats_; }

private:
    void fire();

    double interval_;
    bool repeats_;
    platform::TimerBlock block_;
    bool valid_ = true;
    QTimer* qtimer_;
    // The run loop's hold on a scheduled timer.
    std::shared_ptr<QtTimer> scheduledSelf_;
};

}  // namespace lanterra::desktop
