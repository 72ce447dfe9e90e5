#pragma once

// An updater that checks nothing: each check is kept, with its sender.

#include <functional>
#include <vector>

#include "platform/services/Updater.h"

namespace lanterra::headless {

class HeadlessUpdaterController final : public platform::UpdaterController {
public:
    explicit HeadlessUpdaterController(bool started, std::function<void(const platform::Object*)> onCheck);
    void checkForUpdates(platform::Object* sender) override;
    bool isStarted() const override;
    // Senders of each check, in order (null when none).
    const std::vector<const platform::Object*>& checks() const;

private:
    bool started_;
    std::function<void(const platform::Object*)> onCheck_;
    std::vector<const platform::Object*> checks_;
};

}  // namespace lanterra::headless
