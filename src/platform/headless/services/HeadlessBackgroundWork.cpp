#include "platform/headless/services/HeadlessBackgroundWork.h"

#include <utility>

namespace lanterra::headless {

HeadlessBackgroundWork::HeadlessBackgroundWork(platform::MainQueue& mainQueue) : mainQueue_(mainQueue) {}

void HeadlessBackgroundWork::run(const std::string& key, const std::string& lane, Work work, Completion completion) {
    // Work without a key is never shared: it gets a key of its own, which
    // no caller can name ("\n" starts no path or name a caller uses).
    const std::string jobKey = key.empty() ? "\n" + std::to_string(nextAnonymous_++) : key;
    if (auto pending = pending_.find(jobKey); pending != pending_.end()) {
        pending->second.completions.push_back(std::move(completion));
        return;
    }
    ++started_;
    startedLanes_.push_back(lane);
    Job& job = pending_[jobKey];
    job.lane = lane;
    job.work = std::move(work);
    job.completions.push_back(std::move(completion));
    if (holding_) {
        held_.push_back(jobKey);
    } else {
        queue(jobKey);
    }
}

void HeadlessBackgroundWork::abandonLane(const std::string& lane) {
    if (lane.empty()) return;
    // A queued block finds its key gone, or under new work asked for later,
    // which it then runs: either way nothing of the abandoned work is heard.
    std::erase_if(held_, [&](const std::string& key) { return pending_.at(key).lane == lane; });
    std::erase_if(pending_, [&](const auto& job) { return job.second.lane == lane; });
}

void HeadlessBackgroundWork::setHeld(bool held) {
    holding_ = held;
    if (held) return;
    for (const std::string& key : std::exchange(held_, {})) queue(key);
}

// The queue is the virtual clock's, which drops its blocks before this
// object goes; so a queued block may refer to it.
void HeadlessBackgroundWork::queue(const std::string& key) {
    mainQueue_.async([this, key] { finish(key); });
}

void HeadlessBackgroundWork::finish(const std::string& key) {
    auto found = pending_.find(key);
    if (found == pending_.end()) return;
    const Result result = found->second.work();
    // Taken out before the completions run: one of them may start the same
    // work again, which is then new work.
    std::vector<Completion> completions = std::move(pending_.at(key).completions);
    pending_.erase(key);
    for (const Completion& completion : completions) {
        if (completion) completion(result);
    }
}

}  // namespace lanterra::headless
