#pragma once

// What every implementation of platform::MainQueue promises, as typed
// tests. A test program instantiates them with a harness of its
// implementation:
//   platform::MainQueue& mainQueue();
//   // Lets time pass and the main thread run until `condition` holds;
//   // false when it does not within a few seconds.
//   bool runUntil(const std::function<bool()>& condition);

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/MainQueue.h"

namespace lanterra::testsupport {

template <class Harness>
class MainQueueContract : public ::testing::Test {
protected:
    Harness harness;
};

TYPED_TEST_SUITE_P(MainQueueContract);

TYPED_TEST_P(MainQueueContract, AsyncRunsAfterTheCurrentWorkInOrder) {
    auto& queue = this->harness.mainQueue();
    std::vector<std::string> order;
    queue.async([&] {
        order.push_back("first");
        queue.async([&] { order.push_back("queued by first"); });
        order.push_back("first, still");
    });
    queue.async([&] { order.push_back("second"); });
    order.push_back("caller");

    ASSERT_TRUE(this->harness.runUntil([&] { return order.size() == 5; }));
    const std::vector<std::string> expected{"caller", "first", "first, still", "second", "queued by first"};
    EXPECT_EQ(order, expected);
}

TYPED_TEST_P(MainQueueContract, AsyncAfterRunsBlocksWhenTheirTimeComes) {
    auto& queue = this->harness.mainQueue();
    std::vector<std::string> order;
    queue.asyncAfter(0.06, [&] { order.push_back("later"); });
    queue.asyncAfter(0.02, [&] { order.push_back("sooner"); });
    queue.async([&] { order.push_back("now"); });
    queue.asyncAfter(-1, [&] { order.push_back("past"); });

    EXPECT_TRUE(order.empty());
    ASSERT_TRUE(this->harness.runUntil([&] { return order.size() == 4; }));
    // A delay already over runs as soon as the queue turns, like async.
    auto position = [&](const std::string& name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    EXPECT_LT(position("now"), position("sooner"));
    EXPECT_LT(position("past"), position("sooner"));
    EXPECT_LT(position("sooner"), position("later"));
}

// Where a child's exit or background work is heard: another thread posts,
// the main thread runs.
TYPED_TEST_P(MainQueueContract, BlocksQueuedFromAnotherThreadRunOnTheMainThread) {
    auto& queue = this->harness.mainQueue();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::thread worker([&] {
        queue.async([&] { ranOn.push_back(std::this_thread::get_id()); });
        queue.asyncAfter(0.01, [&] { ranOn.push_back(std::this_thread::get_id()); });
    });
    worker.join();
    ASSERT_TRUE(this->harness.runUntil([&] { return ranOn.size() == 2; }));
    EXPECT_EQ(ranOn[0], mainThread);
    EXPECT_EQ(ranOn[1], mainThread);
}

REGISTER_TYPED_TEST_SUITE_P(MainQueueContract, AsyncRunsAfterTheCurrentWorkInOrder,
                            AsyncAfterRunsBlocksWhenTheirTimeComes, BlocksQueuedFromAnotherThreadRunOnTheMainThread);

}  // namespace lanterra::testsupport
