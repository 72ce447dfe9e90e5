#include "platform/headless/runtime/VirtualClock.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace lanterra::headless {

namespace {

// Timers fire no more often than this, as on the real run loop; it also keeps
// a repeating timer of interval 0 from firing forever within one instant.
constexpr double minimumInterval = 0.0001;

// Sums of decimal steps (0.1 + 0.2 ...) are not exact in binary; a due time
// this close to the target counts as reached.
constexpr double tolerance = 1e-9;

// Clears a flag when the scope ends, also when a block throws.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

}  // namespace

HeadlessTimer::HeadlessTimer(std::weak_ptr<VirtualClock> clock, double interval, bool repeats,
                             TimerBlock block, RunLoopMode mode)
    : clock_(std::move(clock)),
      interval_(interval),
      repeats_(repeats),
      mode_(mode),
      block_(std::make_shared<TimerBlock>(std::move(block))) {}

void HeadlessTimer::invalidate() {
    if (!valid_) return;
    valid_ = false;
    if (auto clock = clock_.lock()) clock->unschedule(*this);
    // Releasing the block releases what it holds, as the real timer does.
    // A firing in progress keeps its own reference until it returns.
    block_.reset();
}

VirtualClock::VirtualClock(std::function<bool()> menuTracking)
    : menuTracking_(std::move(menuTracking)) {}

VirtualClock::~VirtualClock() { shutdown(); }

void VirtualClock::async(Block block) {
    if (!block) return;
    std::lock_guard lock(queueMutex_);
    if (shutDown_) return;
    queue_.push_back(std::move(block));
}

void VirtualClock::asyncAfter(double seconds, Block block) {
    if (!block || shutDown_) return;
    const double delay = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0;
    schedule_.emplace(nextKey(now_ + delay), Entry{nullptr, std::move(block)});
}

std::shared_ptr<Timer> VirtualClock::addTimer(double interval, bool repeats, TimerBlock block,
                                               RunLoopMode mode) {
    const double clamped = std::isfinite(interval) ? std::max(interval, minimumInterval) : minimumInterval;
    auto timer = std::make_shared<HeadlessTimer>(weak_from_this(), clamped, repeats, std::move(block), mode);
    if (shutDown_) {
        timer->valid_ = false;
        timer->block_.reset();
        return timer;
    }
    timer->key_ = nextKey(now_ + clamped);
    timer->scheduled_ = true;
    schedule_.emplace(timer->key_, Entry{timer, {}});
    return timer;
}

void VirtualClock::unschedule(HeadlessTimer& timer) {
    if (!timer.scheduled_) return;
    timer.scheduled_ = false;
    // Erasing drops the schedule's reference; the caller still holds one.
    schedule_.erase(timer.key_);
}

VirtualClock::Schedule::iterator VirtualClock::nextEligible(double until) {
    const bool tracking = menuTracking_ && menuTracking_();
    for (auto it = schedule_.begin(); it != schedule_.end(); ++it) {
        if (it->first.due > until + tolerance) break;
        const auto& timer = it->second.timer;
        // A default-mode timer waits while a menu is tracked; it fires once
        // the menus have closed, at the next advance.
        if (timer && timer->mode_ == RunLoopMode::defaultMode && tracking) continue;
        return it;
    }
    return schedule_.end();
}

void VirtualClock::fire(const std::shared_ptr<HeadlessTimer>& timer, const Key& key) {
    auto block = timer->block_;
    if (timer->repeats_) {
        // Re-arm before running the block so that the block may invalidate
        // the timer. Firings missed while the timer waited are not made up.
        double next = key.due + timer->interval_;
        if (next <= now_ + tolerance)
            next = key.due + (std::floor((now_ - key.due) / timer->interval_) + 1) * timer->interval_;
        timer->key_ = nextKey(next);
        timer->scheduled_ = true;
        schedule_.emplace(timer->key_, Entry{timer, {}});
    } else {
        timer->scheduled_ = false;
    }
    if (block && *block) (*block)(*timer);
    if (!timer->repeats_) timer->invalidate();
}

void VirtualClock::advance(double seconds) {
    if (!(seconds >= 0) || !std::isfinite(seconds))
        throw std::invalid_argument("advance: the time must be a finite number of seconds, 0 or more");
    if (advancing_) throw std::logic_error("advance: called from a block that the clock is running");
    FlagScope scope(advancing_);

    const double target = now_ + seconds;
    drain();
    for (;;) {
        auto it = nextEligible(target);
        if (it == schedule_.end()) break;
        const Key key = it->first;
        Entry entry = std::move(it->second);
        schedule_.erase(it);
        now_ = std::max(now_, std::min(key.due, target));
        if (entry.timer) {
            fire(entry.timer, key);
        } else {
            async(std::move(entry.block));
        }
        drain();
    }
    now_ = std::max(now_, target);
}

void VirtualClock::drain() {
    for (;;) {
        Block block;
        {
            std::lock_guard lock(queueMutex_);
            if (queue_.empty()) return;
            block = std::move(queue_.front());
            queue_.pop_front();
        }
        block();
    }
}

size_t VirtualClock::queuedBlockCount() const {
    std::lock_guard lock(queueMutex_);
    return queue_.size();
}

size_t VirtualClock::pendingBlockCount() const {
    const auto delayed = std::count_if(schedule_.begin(), schedule_.end(),
                                       [](const auto& entry) { return entry.second.timer == nullptr; });
    return queuedBlockCount() + static_cast<size_t>(delayed);
}

size_t VirtualClock::activeTimerCount() const {
    return static_cast<size_t>(std::count_if(schedule_.begin(), schedule_.end(),
                                             [](const auto& entry) { return entry.second.timer != nullptr; }));
}

std::optional<double> VirtualClock::nextDueTime() const {
    if (schedule_.empty()) return std::nullopt;
    return schedule_.begin()->first.due;
}

void VirtualClock::shutdown() {
    Schedule schedule;
    std::deque<Block> queue;
    {
        std::lock_guard lock(queueMutex_);
        shutDown_ = true;
        queue.swap(queue_);
    }
    schedule.swap(schedule_);
    // Blocks and timers are released here, outside the clock's containers,
    // so that whatever they own may still call back into the clock.
    std::vector<std::shared_ptr<TimerBlock>> blocks;
    for (auto& [key, entry] : schedule) {
        if (!entry.timer) continue;
        entry.timer->scheduled_ = false;
        entry.timer->valid_ = false;
        blocks.push_back(std::move(entry.timer->block_));
    }
}

}  // namespace lanterra::headless
