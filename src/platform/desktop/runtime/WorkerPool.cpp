#include "platform/desktop/runtime/WorkerPool.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace lanterra::desktop {

// What the pool and its threads share. The threads are detached and keep
// this alive, so that one stuck in a call that never returns outlives the
// pool without touching freed memory.
struct WorkerPool::Shared {
    struct Job {
        std::string lane;  // empty: a lane of its own
        Work work;
        std::vector<Completion> completions;
        // Tells this job from a later one under the same key, once this one
        // has been abandoned.
        std::uint64_t ticket = 0;
    };

    Shared(platform::MainQueue& queue, std::size_t limit) : mainQueue(queue), threadLimit(limit) {}

    platform::MainQueue& mainQueue;
    const std::size_t threadLimit;

    std::mutex mutex;
    std::condition_variable workArrived;
    // Jobs by key: pending from the moment they are asked for until they
    // have returned.
    std::map<std::string, Job> jobs;
    // Keys of jobs not yet started, oldest first.
    std::deque<std::string> waiting;
    // Lanes with a job running.
    std::set<std::string> busyLanes;
    std::size_t threads = 0;
    std::size_t idleThreads = 0;
    bool stopping = false;
    std::uint64_t nextAnonymous = 0;
    std::uint64_t nextTicket = 0;
};

namespace {

using Shared = WorkerPool::Shared;

void deliver(Shared& shared, std::vector<platform::BackgroundWork::Completion> completions,
             platform::BackgroundWork::Result result) {
    shared.mainQueue.async([completions = std::move(completions), result = std::move(result)] {
        for (const auto& completion : completions) {
            if (completion) completion(result);
        }
    });
}

// The oldest waiting job whose lane has nothing running; end() when every
// waiting job has to wait for its lane.
std::deque<std::string>::iterator nextRunnable(Shared& shared) {
    return std::find_if(shared.waiting.begin(), shared.waiting.end(), [&](const std::string& key) {
        const std::string& lane = shared.jobs.at(key).lane;
        return lane.empty() || !shared.busyLanes.contains(lane);
    });
}

std::size_t runnableCount(Shared& shared) {
    std::set<std::string> lanes;
    std::size_t count = 0;
    for (const std::string& key : shared.waiting) {
        const std::string& lane = shared.jobs.at(key).lane;
        if (lane.empty()) {
            ++count;
        } else if (!shared.busyLanes.contains(lane) && lanes.insert(lane).second) {
            ++count;
        }
    }
    return count;
}

void workLoop(const std::shared_ptr<Shared>& shared) {
    std::unique_lock lock(shared->mutex);
    for (;;) {
        ++shared->idleThreads;
        shared->workArrived.wait(
            lock, [&] { return shared->stopping || nextRunnable(*shared) != shared->waiting.end(); });
        --shared->idleThreads;
        if (shared->stopping) return;

        const auto next = nextRunnable(*shared);
        const std::string key = std::move(*next);
        shared->waiting.erase(next);
        Shared::Job& job = shared->jobs.at(key);
        const std::string lane = job.lane;
        const std::uint64_t ticket = job.ticket;
        if (!lane.empty()) shared->busyLanes.insert(lane);
        platform::BackgroundWork::Work work = std::move(job.work);

        lock.unlock();
        platform::BackgroundWork::Result result;
        try {
            result = work();
        } catch (...) {
            // Work that throws gives no result; its callers still hear back.
        }
        work = nullptr;  // what the work holds goes here, off the main thread
        lock.lock();

        const auto finished = shared->jobs.find(key);
        if (finished == shared->jobs.end() || finished->second.ticket != ticket) {
            // Abandoned while it ran: its lane was freed then, and what runs
            // under its key now is new work.
            if (shared->stopping) return;
            continue;
        }
        // Requests that came while it ran take this result too.
        auto completions = std::move(finished->second.completions);
        shared->jobs.erase(finished);
        if (!lane.empty()) {
            shared->busyLanes.erase(lane);
            // Work of this lane may be waiting for it; another idle thread
            // may take it as well as this one.
            shared->workArrived.notify_all();
        }
        if (shared->stopping) return;
        // Posted under the lock: the pool's destructor takes it to stop, so
        // the main queue is still there while this posts.
        deliver(*shared, std::move(completions), std::move(result));
    }
}

}  // namespace

WorkerPool::WorkerPool(platform::MainQueue& mainQueue, std::size_t threadLimit)
    : shared_(std::make_shared<Shared>(mainQueue, threadLimit == 0 ? 1 : threadLimit)) {}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        shared_->waiting.clear();
    }
    shared_->workArrived.notify_all();
}

void WorkerPool::run(const std::string& key, const std::string& lane, Work work, Completion completion) {
    std::unique_lock lock(shared_->mutex);
    // Work without a key is never shared: it gets a key of its own that no
    // caller can name ("\n" starts no path or name a caller uses).
    const std::string jobKey = key.empty() ? "\n" + std::to_string(shared_->nextAnonymous++) : key;
    if (auto pending = shared_->jobs.find(jobKey); pending != shared_->jobs.end()) {
        pending->second.completions.push_back(std::move(completion));
        return;
    }
    Shared::Job& job = shared_->jobs[jobKey];
    job.lane = lane;
    job.work = std::move(work);
    job.completions.push_back(std::move(completion));
    job.ticket = shared_->nextTicket++;
    shared_->waiting.push_back(jobKey);

    if (shared_->idleThreads < runnableCount(*shared_) && shared_->threads < shared_->threadLimit) {
        ++shared_->threads;
        std::thread([shared = shared_] { workLoop(shared); }).detach();
    }
    lock.unlock();
    // All: a thread woken for work it cannot take yet (its lane is busy)
    // must not be the only one told.
    shared_->workArrived.notify_all();
}

void WorkerPool::abandonLane(const std::string& lane) {
    if (lane.empty()) return;
    {
        std::lock_guard lock(shared_->mutex);
        std::erase_if(shared_->waiting,
                      [&](const std::string& key) { return shared_->jobs.at(key).lane == lane; });
        // What is left of the lane is running: its thread finds it gone.
        std::erase_if(shared_->jobs, [&](const auto& job) { return job.second.lane == lane; });
        shared_->busyLanes.erase(lane);
    }
    shared_->workArrived.notify_all();
}

std::size_t WorkerPool::threadCount() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->threads;
}

}  // namespace lanterra::desktop
