#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/RunLoop.h"

namespace lanterra::desktop {

class QtTimer;

// The main run loop is Qt's event loop. Its timers fire while menus are
// open as well, since an open QMenu keeps the same loop dispatching timer
// events; the common and the default mode therefore behave alike here.
class QtRunLoop final : public platform::RunLoop {
public:
    QtRunLoop() = default;
    // Invalidates the timers still scheduled, so none outlives the loop.
    ~QtRunLoop() override;
    QtRunLoop(const QtRunLoop&) = delete;
    QtRunLoop& operator=(const QtRunLoop&) = delete;

    std::shared_ptr<platform::Timer> addTimer(double interval, bool repeats, platform::TimerBlock block,
                                              platform::RunLoopMode mode = platform::RunLoopMode::common) override;

private:
    std::vector<std::weak_ptr<QtTimer>> timers_;
};

}  // namespace lanterra::desktop
