#pragma once

#include <functional>

namespace lanterra::platform {

using Block = std::function<void()>;

// The main thread's queue of blocks.
class MainQueue {
public:
    virtual ~MainQueue() = default;
    // Runs `block` on the main thread after the current work has returned.
    virtual void async(Block block) = 0;
    // Runs `block` on the main thread once `seconds` have passed.
    virtual void asyncAfter(double seconds, Block block) = 0;
};

}  // namespace lanterra::platform
