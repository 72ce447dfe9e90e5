#pragma once

// The application object: its activation, launch and termination, recorded.

#include <memory>
#include <optional>
#include <vector>

#include "platform/runtime/Application.h"
#include "platform/runtime/ObserverList.h"
#include "platform/headless/EventRecord.h"

namespace lanterra::headless {

using platform::ActivationPolicy;
using platform::ApplicationDelegate;
using platform::Object;

class HeadlessApplication final : public platform::Application {
public:
    // Becoming active is told through `queue`.
    HeadlessApplication(EventRecord& record, platform::MainQueue& queue) : record_(record), queue_(queue) {}

    void setDelegate(std::weak_ptr<ApplicationDelegate> delegate) override { delegate_ = std::move(delegate); }
    void setActivationPolicy(ActivationPolicy policy) override;
    // Launches once: will-finish, then did-finish, then returns. A
    // termination asked for during will-finish ends the launch there, as the
    // process would be gone.
    void run() override;
    // Recorded as "activate" with "ignoringOtherApps=true" or "=false".
    // An inactive application becomes active, and its observers hear it.
    void activateIgnoringOtherApps(bool ignoringOtherApps) override;
    std::unique_ptr<platform::ObserverRegistration> addDidBecomeActiveObserver(platform::Block block) override;
    void terminate(Object* sender) override;

    bool hasRun() const { return hasRun_; }
    // The application starts inactive, as an accessory one launched in the
    // background does. Becoming active tells the observers.
    bool isActive() const override { return active_; }
    void setActive(bool active);
    const std::vector<const Object*>& terminationRequests() const { return terminations_; }
    std::optional<ActivationPolicy> activationPolicy() const { return policy_; }

private:
    EventRecord& record_;
    platform::MainQueue& queue_;
    platform::ObserverList becameActive_;
    bool active_ = false;
    std::weak_ptr<ApplicationDelegate> delegate_;
    std::optional<ActivationPolicy> policy_;
    std::vector<const Object*> terminations_;
    bool hasRun_ = false;
};

}  // namespace lanterra::headless
