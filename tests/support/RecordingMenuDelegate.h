#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/menus/Menu.h"
#include "platform/menus/MenuDelegate.h"

namespace lanterra::desktop::testsupport {

// Writes each callback as "<menu title>:<callback>" into a shared log, and
// lets a test act inside menuNeedsUpdate.
class RecordingMenuDelegate : public platform::MenuDelegate {
public:
    explicit RecordingMenuDelegate(std::vector<std::string>& log) : log_(log) {}

    void menuNeedsUpdate(platform::Menu& menu) override {
        log_.push_back(menu.title() + ":needsUpdate");
        if (onNeedsUpdate) onNeedsUpdate(menu);
    }
    void menuWillOpen(platform::Menu& menu) override { log_.push_back(menu.title() + ":willOpen"); }
    void menuDidClose(platform::Menu& menu) override { log_.push_back(menu.title() + ":didClose"); }
    void menuNeedsPrefetch(platform::Menu& menu) override { log_.push_back(menu.title() + ":prefetch"); }

    std::function<void(platform::Menu&)> onNeedsUpdate;

private:
    std::vector<std::string>& log_;
};

// A target that records the actions it is sent.
class RecordingTarget : public platform::Object {
public:
    struct Received {
        platform::Selector action;
        platform::Object* sender;
    };
    bool performAction(const platform::Selector& action, platform::Object* sender) override {
        received.push_back({action, sender});
        return true;
    }
    std::vector<Received> received;
};

}  // namespace lanterra::desktop::testsupport
