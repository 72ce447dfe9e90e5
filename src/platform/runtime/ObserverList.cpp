/*
 * Keeps observer blocks in a shared map keyed by increasing ids. Each registration and each queued
 * delivery holds only a weak pointer to that map and looks its id up again when it runs.
 * Destroying a registration therefore erases its entry even after deliveries are queued, and once
 * the list is gone both do nothing.
 */
#include "platform/runtime/ObserverList.h"

#include <utility>

namespace lanterra::platform {

namespace {

class Registration final : public ObserverRegistration {
public:
    using Remove = std::function<void()>;
    explicit Registration(Remove remove) : remove_(std::move(remove)) {}
    ~Registration() override { remove_(); }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

private:
    Remove remove_;
};

}  // namespace

ObserverList::ObserverList() : observers_(std::make_shared<Observers>()) {}

std::unique_ptr<ObserverRegistration> ObserverList::add(Block block) {
    // Ids only grow, so a delivery queued for a removed observer cannot reach one added later.
    const std::uint64_t id = observers_->nextId++;
    observers_->blocks.emplace(id, std::move(block));
    return std::make_unique<Registration>([weak = std::weak_ptr<Observers>(observers_), id] {
        if (auto observers = weak.lock()) observers->blocks.erase(id);
    });
}

void ObserverList::post(MainQueue& queue) {
    for (const auto& [id, block] : observers_->blocks) {
        // Only the id is captured, not the block, so the lookup at run time decides whether the
        // observer still exists.
        queue.async([weak = std::weak_ptr<Observers>(observers_), id = id] {
            auto observers = weak.lock();
            if (!observers) return;
            auto found = observers->blocks.find(id);
            if (found == observers->blocks.end()) return;
            // A copy: the block may remove its own registration.
            Block deliver = found->second;
            deliver();
        });
    }
}

std::size_t ObserverList::count() const { return observers_->blocks.size(); }

}  // namespace lanterra::platform
