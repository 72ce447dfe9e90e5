#pragma once

#include "platform/runtime/MainQueue.h"

namespace lanterra::desktop {

// The main queue is Qt's event queue of the application object: blocks are
// posted as queued calls, delayed ones through single-shot timers. Both may
// be called from any thread; the blocks run on the main thread.
class QtMainQueue final : public platform::MainQueue {
public:
    void async(platform::Block block) override;
    void asyncAfter(double seconds, platform::Block block) override;
};

}  // namespace lanterra::desktop
