/*
 * Each checkForUpdates call appends its sender to checks_ and then hands it to onCheck when one
 * was given; isStarted answers the flag fixed at construction.
 */
#include "platform/headless/services/HeadlessUpdaterController.h"

namespace lanterra::headless {

using namespace lanterra::platform;

HeadlessUpdaterController::HeadlessUpdaterController(bool started, std::function<void(const Object*)> onCheck)
    : started_(started), onCheck_(std::move(onCheck)) {}

void HeadlessUpdaterController::checkForUpdates(Object* sender) {
    checks_.push_back(sender);
    if (onCheck_) onCheck_(sender);
}

bool HeadlessUpdaterController::isStarted() const { return started_; }

const std::vector<const Object*>& HeadlessUpdaterController::checks() const { return checks_; }

}  // namespace lanterra::headless
