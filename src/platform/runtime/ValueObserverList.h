#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "platform/runtime/MainQueue.h"
#include "platform/runtime/ObserverRegistration.h"

namespace lanterra::platform {

// The observers of a notification that carries a value, for the
// implementations of the layer to share: as ObserverList, each hears every
// value posted through the main queue, in the order registered, for as long
// as its registration lives. The registrations may outlive the list.
template <class Value>
class ValueObserverList {
public:
    using Observer = std::function<void(const Value& value)>;

    std::unique_ptr<ObserverRegistration> add(Observer observer) {
        const std::uint64_t id = observers_->nextId++;
        observers_->blocks.emplace(id, std::move(observer));
        return std::make_unique<Registration>(std::weak_ptr<Observers>(observers_), id);
    }

    // Queues one delivery of `value` per observer on `queue`. An observer
    // removed before its delivery runs does not hear it.
    void post(MainQueue& queue, const Value& value) {
        for (const auto& entry : observers_->blocks) {
            queue.async([weak = std::weak_ptr<Observers>(observers_), id = entry.first, value] {
                auto observers = weak.lock();
                if (!observers) return;
                auto found = observers->blocks.find(id);
                if (found == observers->blocks.end()) return;
                // A copy: the observer may remove its own registration.
                Observer deliver = found->second;
                deliver(value);
            });
        }
    }

    std::size_t count() const { return observers_->blocks.size(); }

private:
    struct Observers {
        std::uint64_t nextId = 1;
        std::map<std::uint64_t, Observer> blocks;
    };

    class Registration final : public ObserverRegistration {
    public:
        Registration(std::weak_ptr<Observers> observers, std::uint64_t id) : observers_(std::move(observers)), id_(id) {}
        ~Registration() override {
            if (auto observers = observers_.lock()) observers->blocks.erase(id_);
        }
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        std::weak_ptr<Observers> observers_;
        std::uint64_t id_;
    };

    std::shared_ptr<Observers> observers_ = std::make_shared<Observers>();
};

}  // namespace lanterra::platform
