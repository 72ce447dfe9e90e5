// Background work in memory: it and its completion run when the main queue
// is drained, and a test can hold it back as a share that does not answer.

#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"
#include "support/contracts/BackgroundWorkContract.h"

namespace lanterra::headless {

struct HeadlessBackgroundWorkHarness {
    HeadlessPlatform platform;
    platform::BackgroundWork& work() { return platform.backgroundWork(); }
    bool runMainQueueUntil(const std::function<bool()>& condition) {
        platform.clock().drain();
        return condition();
    }
};

}  // namespace lanterra::headless

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, BackgroundWorkContract, headless::HeadlessBackgroundWorkHarness);
}  // namespace lanterra::testsupport

namespace lanterra::headless {
namespace {

TEST(HeadlessBackgroundWorkTest, HeldWorkWaitsUntilReleasedThenRunsInOrder) {
    HeadlessPlatform platform;
    std::vector<int> order;
    platform.backgroundWork().setHeld(true);
    for (int i = 1; i <= 2; ++i) {
        platform.backgroundWork().run<int>(
            "job " + std::to_string(i), [&order, i] { order.push_back(i); return i; },
            [&order](const int& result) { order.push_back(10 * result); });
    }
    platform.clock().drain();
    platform.clock().advance(60);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(platform.backgroundWork().pendingCount(), 2u);

    platform.backgroundWork().setHeld(false);
    EXPECT_TRUE(order.empty()) << "released work runs when the queue is drained, not at once";
    platform.clock().drain();
    EXPECT_EQ(order, (std::vector<int>{1, 10, 2, 20}));
    EXPECT_EQ(platform.backgroundWork().pendingCount(), 0u);
    EXPECT_EQ(platform.backgroundWork().startedCount(), 2);
}

}  // namespace
}  // namespace lanterra::headless
