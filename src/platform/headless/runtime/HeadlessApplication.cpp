/*
 * Records the application's activation policy, activations and terminate requests, and runs the
 * launch callbacks at most once. Did-become-active observers are posted on the queue only when the
 * state changes from inactive to active.
 */
#include "platform/headless/runtime/HeadlessApplication.h"

#include <cstdio>

namespace lanterra::headless {

namespace {

const char* policyName(ActivationPolicy policy) {
    switch (policy) {
        case ActivationPolicy::regular: return "regular";
        case ActivationPolicy::accessory: return "accessory";
        case ActivationPolicy::prohibited: return "prohibited";
    }
    // Reached only for a value outside the three named policies, such as one cast from an integer.
    return "unknown";
}

}  // namespace

void HeadlessApplication::setActivationPolicy(ActivationPolicy policy) {
    policy_ = policy;
    record_.record("activationPolicy", policyName(policy));
}

void HeadlessApplication::run() {
    // A second run() returns at once, so neither launch callback ever fires twice.
    if (hasRun_) return;
    hasRun_ = true;
    // The delegate is looked up for each call: it is not owned here and may
    // be gone by the second.
    if (auto delegate = delegate_.lock()) delegate->applicationWillFinishLaunching();
    // If terminate was called before run or during applicationWillFinishLaunching,
    // applicationDidFinishLaunching is skipped.
    if (!terminations_.empty()) return;
    if (auto delegate = delegate_.lock()) delegate->applicationDidFinishLaunching();
}

void HeadlessApplication::activateIgnoringOtherApps(bool ignoringOtherApps) {
    record_.record("activate", ignoringOtherApps ? "ignoringOtherApps=true" : "ignoringOtherApps=false");
    setActive(true);
}

std::unique_ptr<platform::ObserverRegistration> HeadlessApplication::addDidBecomeActiveObserver(
    platform::Block block) {
    return becameActive_.add(std::move(block));
}

void HeadlessApplication::setActive(bool active) {
    // Activating twice posts once, and going inactive posts nothing.
    if (active == active_) return;
    active_ = active;
    if (active) becameActive_.post(queue_);
}

void HeadlessApplication::terminate(Object* sender) {
    // Every call is kept, duplicates included; the sender is stored unchecked and is not owned.
    terminations_.push_back(sender);
    record_.record("terminate", "");
}

}  // namespace lanterra::headless
