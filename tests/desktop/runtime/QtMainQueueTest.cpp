#include "platform/desktop/runtime/QtMainQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "support/EventLoop.h"

namespace lanterra::desktop {
namespace {

TEST(QtMainQueueTest, asyncRunsAfterTheCurrentWorkInOrder) {
    QtMainQueue queue;
    std::vector<std::string> order;
    queue.async([&] {
        order.push_back("first");
        queue.async([&] { order.push_back("queued by first"); });
        order.push_back("first, still");
    });
    queue.async([&] { order.push_back("second"); });
    order.push_back("caller");

    ASSERT_TRUE(testsupport::runUntil([&] { return order.size() == 5; }));
    const std::vector<std::string> expected{"caller", "first", "first, still", "second", "queued by first"};
    EXPECT_EQ(order, expected);
}

TEST(QtMainQueueTest, asyncAfterRunsBlocksWhenTheirTimeComes) {
    QtMainQueue queue;
    std::vector<std::string> order;
    queue.asyncAfter(0.06, [&] { order.push_back("later"); });
    queue.asyncAfter(0.02, [&] { order.push_back("sooner"); });
    queue.async([&] { order.push_back("now"); });
    queue.asyncAfter(-1, [&] { order.push_back("past"); });

    EXPECT_TRUE(order.empty());
    ASSERT_TRUE(testsupport::runUntil([&] { return order.size() == 4; }));
    // A delay already over runs as soon as the queue turns, like async.
    auto position = [&](const std::string& name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    EXPECT_LT(position("now"), position("sooner"));
    EXPECT_LT(position("past"), position("sooner"));
    EXPECT_LT(position("sooner"), position("later"));
}

TEST(QtMainQueueTest, blocksQueuedFromAnotherThreadRunOnTheMainThread) {
    QtMainQueue queue;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::thread worker([&] {
        queue.async([&] { ranOn.push_back(std::this_thread::get_id()); });
        // A timer cannot be started on a thread without an event loop; the
        // delay must still be kept.
        queue.asyncAfter(0.01, [&] { ranOn.push_back(std::this_thread::get_id()); });
    });
    worker.join();
    ASSERT_TRUE(testsupport::runUntil([&] { return ranOn.size() == 2; }));
    EXPECT_EQ(ranOn[0], mainThread);
    EXPECT_EQ(ranOn[1], mainThread);
}

}  // namespace
}  // namespace lanterra::desktop
