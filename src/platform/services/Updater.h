#pragma once

#include "platform/runtime/Object.h"

namespace lanterra::platform {

// The standard updater controller: it keeps its own schedule and shows its
// own windows. The program only asks it to check now.
class UpdaterController : public Object {
public:
    inline static const Selector checkForUpdatesAction = "checkForUpdates:";

    // Starts a check the user asked for; `sender` may be null.
    virtual void checkForUpdates(Object* sender) = 0;
    // Whether the updater's schedule has been started.
    virtual bool isStarted() const = 0;

    bool performAction(const Selector& action, Object* sender) override {
        if (action != checkForUpdatesAction) return false;
        checkForUpdates(sender);
        return true;
    }
};

}  // namespace lanterra::platform
