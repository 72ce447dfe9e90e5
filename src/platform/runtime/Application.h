#pragma once

#include <memory>

#include "platform/runtime/MainQueue.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/ObserverRegistration.h"

namespace lanterra::platform {

// Told about the application's launch, in this order.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual void applicationWillFinishLaunching() {}
    virtual void applicationDidFinishLaunching() {}
};

enum class ActivationPolicy {
    regular = 0,
    // No dock or taskbar presence and no application menu: the status item
    // is the only presence.
    accessory = 1,
    prohibited = 2,
};

// The one application object.
class Application {
public:
    virtual ~Application() = default;

    // The application refers to its delegate without owning it.
    virtual void setDelegate(std::weak_ptr<ApplicationDelegate> delegate) = 0;
    virtual void setActivationPolicy(ActivationPolicy policy) = 0;
    // Tells the delegate will-finish then did-finish launching and runs the
    // main event loop until the application terminates.
    virtual void run() = 0;
    // Brings the application's windows forward and makes it the active one,
    // even while another application is active when `ignoringOtherApps`.
    virtual void activateIgnoringOtherApps(bool ignoringOtherApps) = 0;
    // Runs `block` on the main queue each time the application becomes the
    // active one (the user switches to it, or activateIgnoringOtherApps
    // brings it forward while another was active), for as long as the
    // returned registration lives.
    virtual std::unique_ptr<ObserverRegistration> addDidBecomeActiveObserver(Block block) = 0;
    // Whether the application is the active one (it has the keyboard).
    virtual bool isActive() const = 0;
    // Orderly termination; `sender` may be null.
    virtual void terminate(Object* sender) = 0;
};

}  // namespace lanterra::platform
