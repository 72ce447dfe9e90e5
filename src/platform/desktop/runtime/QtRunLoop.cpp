/*
 * Schedules the main loop's timers and tracks them only weakly, since each scheduled timer holds
 * itself alive; the destructor invalidates those still alive.
 */
#include "platform/desktop/runtime/QtRunLoop.h"

#include <algorithm>

#include "platform/desktop/runtime/QtTimer.h"

namespace lanterra::desktop {

QtRunLoop::~QtRunLoop() {
    auto timers = std::move(timers_);
    for (auto& weak : timers)
        if (auto timer = weak.lock()) timer->invalidate();
}

std::shared_ptr<platform::Timer> QtRunLoop::addTimer(double interval, bool repeats, platform::TimerBlock block,
                                                     platform::RunLoopMode mode) {
    (void)mode;
    // Pruned on each add, so timers that have already let themselves go do not pile up.
    std::erase_if(timers_, [](const std::weak_ptr<QtTimer>& weak) { return weak.expired(); });
    auto timer = std::make_shared<QtTimer>(interval, repeats, std::move(block));
    timer->schedule();
    timers_.push_back(timer);
    return timer;
}

}  // namespace lanterra::desktop
