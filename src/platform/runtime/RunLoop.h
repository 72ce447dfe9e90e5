#pragma once

#include <functional>
#include <memory>

namespace lanterra::platform {

class Timer;
using TimerBlock = std::function<void(Timer&)>;

// The main run loop's timer. It fires on the main thread after its interval
// (and again after each interval when it repeats), also while a menu is
// open, until it is invalidated.
class Timer {
public:
    virtual ~Timer() = default;
    // Stops the timer for good; it never fires again.
    virtual void invalidate() = 0;
    virtual bool isValid() const = 0;
    virtual double timeInterval() const = 0;
};

enum class RunLoopMode {
    defaultMode,
    // Also while menus are tracked and windows are dragged.
    common,
};

class RunLoop {
public:
    virtual ~RunLoop() = default;
    // Creates a timer and schedules it on the main run loop in `mode`.
    virtual std::shared_ptr<Timer> addTimer(double interval, bool repeats, TimerBlock block,
                                            RunLoopMode mode = RunLoopMode::common) = 0;
};

}  // namespace lanterra::platform
