// The desktop's main queue, Qt's event loop: the shared contract.

#include "platform/desktop/runtime/QtMainQueue.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/EventLoop.h"
#include "support/contracts/MainQueueContract.h"

namespace lanterra::desktop {
namespace {

struct QtMainQueueHarness {
    platform::MainQueue& mainQueue() { return queue; }
    bool runUntil(const std::function<bool()>& condition) { return testsupport::runUntil(condition); }

    QtMainQueue queue;
};

}  // namespace
}  // namespace lanterra::desktop

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, MainQueueContract, desktop::QtMainQueueHarness);
}  // namespace lanterra::testsupport
