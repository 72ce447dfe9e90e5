#pragma once

// Background work in memory: nothing runs on another thread. Each piece of
// work and then its completions run as one block of the main queue, so they
// happen when a test drains it. A test can hold the work back, as a share
// that does not answer would, and release it later.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/BackgroundWork.h"
#include "platform/runtime/MainQueue.h"

namespace lanterra::headless {

class HeadlessBackgroundWork final : public platform::BackgroundWork {
public:
    explicit HeadlessBackgroundWork(platform::MainQueue& mainQueue);

    using platform::BackgroundWork::run;
    // Work runs when the test drains the main queue, one piece at a time, so
    // lanes change nothing here.
    void run(const std::string& key, const std::string& lane, Work work, Completion completion) override;
    // Pending work of `lane`, held or queued, is dropped without running.
    void abandonLane(const std::string& lane) override;

    // While held, work is kept back (pending) instead of being queued; on
    // release, what was kept back is queued in the order it came.
    void setHeld(bool held);
    // Pieces of work started and not yet finished (held ones included).
    size_t pendingCount() const { return pending_.size(); }
    // How often work was started (a request that joined pending work under
    // the same key starts none).
    int startedCount() const { return started_; }
    // The lane each piece of work was asked for in, in the order started.
    const std::vector<std::string>& startedLanes() const { return startedLanes_; }

private:
    struct Job {
        std::string lane;
        Work work;
        std::vector<Completion> completions;
    };

    void queue(const std::string& key);
    void finish(const std::string& key);

    platform::MainQueue& mainQueue_;
    std::map<std::string, Job> pending_;
    std::vector<std::string> held_;
    bool holding_ = false;
    int started_ = 0;
    std::vector<std::string> startedLanes_;
    std::uint64_t nextAnonymous_ = 0;
};

}  // namespace lanterra::headless
