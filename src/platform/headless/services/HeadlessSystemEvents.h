#pragma once

// Sleep and wake, network changes and volumes going away, as a test tells
// them: nothing happens until it does.

#include "platform/runtime/MainQueue.h"
#include "platform/runtime/ObserverList.h"
#include "platform/runtime/ValueObserverList.h"
#include "platform/services/SystemEvents.h"

namespace lanterra::headless {

class HeadlessSystemEvents final : public platform::SystemEvents {
public:
    explicit HeadlessSystemEvents(platform::MainQueue& queue) : queue_(queue) {}

    std::unique_ptr<platform::ObserverRegistration> addDidWakeObserver(platform::Block block) override {
        return didWake_.add(std::move(block));
    }
    std::unique_ptr<platform::ObserverRegistration> addNetworkDidChangeObserver(platform::Block block) override {
        return networkDidChange_.add(std::move(block));
    }
    std::unique_ptr<platform::ObserverRegistration> addDidUnmountObserver(UnmountBlock block) override {
        return didUnmount_.add(std::move(block));
    }

    // What the system would tell; the observers hear it from the main queue.
    void wake() { didWake_.post(queue_); }
    void changeNetwork() { networkDidChange_.post(queue_); }
    void unmount(const platform::UnmountedVolume& volume) { didUnmount_.post(queue_, volume); }

private:
    platform::MainQueue& queue_;
    platform::ObserverList didWake_;
    platform::ObserverList networkDidChange_;
    platform::ValueObserverList<platform::UnmountedVolume> didUnmount_;
};

}  // namespace lanterra::headless
