#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/services/BackgroundWork.h"
#include "platform/runtime/MainQueue.h"

namespace lanterra::desktop {

// Background work on a few threads of its own. A share that stops answering
// holds the thread that is listing it until it answers again. Work in one
// lane (one volume) runs one piece at a time, so a share that hangs on every
// folder holds one thread, and the others stay free for the shares that
// answer. The number of threads is bounded as well: with more lanes stuck
// than threads, later work waits for a free one. Threads start when work
// needs one and stay for the life of the pool.
//
// Results go to the main queue; the main queue must outlive the pool.
// Destroying the pool does not wait for work that is running: the threads
// busy with it end when it returns, and its completions are dropped.
class WorkerPool final : public platform::BackgroundWork {
public:
    static constexpr std::size_t defaultThreadLimit = 8;

    explicit WorkerPool(platform::MainQueue& mainQueue, std::size_t threadLimit = defaultThreadLimit);
    ~WorkerPool() override;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    using platform::BackgroundWork::run;
    void run(const std::string& key, const std::string& lane, Work work, Completion completion) override;
    void abandonLane(const std::string& lane) override;

    // Threads started so far (never more than the limit).
    std::size_t threadCount() const;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace lanterra::desktop
