#pragma once

// Virtual time, the main queue and the main run loop's timers.
//
// Nothing runs by itself: queued blocks run when the test drains the queue,
// timers and delayed blocks when the test advances the clock.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/runtime/MainQueue.h"
#include "platform/runtime/RunLoop.h"

namespace lanterra::headless {

using platform::Block;
using platform::RunLoopMode;
using platform::Timer;
using platform::TimerBlock;

class VirtualClock;

class HeadlessTimer final : public Timer {
public:
    HeadlessTimer(std::weak_ptr<VirtualClock> clock, double interval, bool repeats, TimerBlock block,
                  RunLoopMode mode);
    void invalidate() override;
    bool isValid() const override { return valid_; }
    double timeInterval() const override { return interval_; }

private:
    friend class VirtualClock;
    struct Key {
        double due = 0;
        std::uint64_t sequence = 0;
        bool operator<(const Key& other) const {
            return due < other.due || (due == other.due && sequence < other.sequence);
        }
    };

    std::weak_ptr<VirtualClock> clock_;
    double interval_;
    bool repeats_;
    RunLoopMode mode_;
    // Shared so that a firing keeps the block alive even when the block
    // invalidates its own timer.
    std::shared_ptr<TimerBlock> block_;
    bool valid_ = true;
    bool scheduled_ = false;
    Key key_;
};

class VirtualClock final : public platform::MainQueue,
                           public platform::RunLoop,
                           public std::enable_shared_from_this<VirtualClock> {
public:
    // `menuTracking` answers whether a menu is open; timers scheduled in the
    // default mode wait while it is.
    explicit VirtualClock(std::function<bool()> menuTracking);
    ~VirtualClock() override;
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    // --- MainQueue ---
    void async(Block block) override;
    void asyncAfter(double seconds, Block block) override;
    // --- RunLoop ---
    std::shared_ptr<Timer> addTimer(double interval, bool repeats, TimerBlock block,
                                     RunLoopMode mode = RunLoopMode::common) override;

    double now() const { return now_; }
    // Runs what is queued now, then moves time forward to now + `seconds`,
    // firing each due timer and delayed block in due-time order with the
    // clock set to its due time, and draining the queue after each one.
    void advance(double seconds);
    void drain();
    // Queued blocks plus delayed blocks not yet due.
    size_t pendingBlockCount() const;
    size_t queuedBlockCount() const;
    size_t activeTimerCount() const;
    // The due time of the next timer or delayed block, if any.
    std::optional<double> nextDueTime() const;

    // Drops every block and invalidates every timer; nothing is scheduled
    // from then on. Called while the platform is still installed, so that
    // whatever the dropped blocks own can still reach it as it goes away.
    void shutdown();

private:
    friend class HeadlessTimer;
    using Key = HeadlessTimer::Key;
    struct Entry {
        std::shared_ptr<HeadlessTimer> timer;  // a timer, or
        Block block;                           // a delayed block
    };
    using Schedule = std::map<Key, Entry>;

    Key nextKey(double due) { return Key{due, nextSequence_++}; }
    void unschedule(HeadlessTimer& timer);
    Schedule::iterator nextEligible(double until);
    void fire(const std::shared_ptr<HeadlessTimer>& timer, const Key& key);

    std::function<bool()> menuTracking_;
    double now_ = 0;
    std::uint64_t nextSequence_ = 0;
    Schedule schedule_;
    // The queue may be posted to from another thread; everything else runs
    // on the test's thread.
    mutable std::mutex queueMutex_;
    std::deque<Block> queue_;
    bool advancing_ = false;
    bool shutDown_ = false;
};

}  // namespace lanterra::headless
