#pragma once

// What every implementation of BackgroundWork promises, as typed tests. A
// test program instantiates them with a harness of its implementation:
//   platform::BackgroundWork& work();
//   // Lets the main queue run until `condition` holds; false if it never does.
//   bool runMainQueueUntil(const std::function<bool()>& condition);

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/BackgroundWork.h"

namespace lanterra::testsupport {

template <class Harness>
class BackgroundWorkContract : public ::testing::Test {
protected:
    Harness harness;
    const std::thread::id mainThread = std::this_thread::get_id();
};

TYPED_TEST_SUITE_P(BackgroundWorkContract);

TYPED_TEST_P(BackgroundWorkContract, TheResultComesBackOnTheMainThreadAfterRunReturns) {
    std::vector<std::string> results;
    bool completedOnMainThread = false;
    this->harness.work().template run<std::string>(
        "greeting", [] { return std::string("hello"); },
        [&](const std::string& result) {
            completedOnMainThread = std::this_thread::get_id() == this->mainThread;
            results.push_back(result);
        });
    EXPECT_TRUE(results.empty()) << "the completion ran inside run()";
    ASSERT_TRUE(this->harness.runMainQueueUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<std::string>{"hello"});
    EXPECT_TRUE(completedOnMainThread);
}

TYPED_TEST_P(BackgroundWorkContract, ARequestUnderTheKeyOfPendingWorkTakesItsResult) {
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    int firstRuns = 0;
    int secondRuns = 0;
    std::vector<int> results;
    auto& work = this->harness.work();
    work.template run<int>(
        "same folder", [opened, &firstRuns] { opened.wait(); ++firstRuns; return 1; },
        [&](const int& result) { results.push_back(result); });
    work.template run<int>(
        "same folder", [&secondRuns] { ++secondRuns; return 2; }, [&](const int& result) { results.push_back(result); });
    work.template run<int>(
        "another folder", [] { return 3; }, [&](const int& result) { results.push_back(result); });
    gate.set_value();

    ASSERT_TRUE(this->harness.runMainQueueUntil([&] { return results.size() == 3; }));
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(secondRuns, 0);
    EXPECT_EQ(std::count(results.begin(), results.end(), 1), 2);
    EXPECT_EQ(std::count(results.begin(), results.end(), 3), 1);

    // Once it has finished, the same key starts new work.
    work.template run<int>(
        "same folder", [] { return 4; }, [&](const int& result) { results.push_back(result); });
    ASSERT_TRUE(this->harness.runMainQueueUntil([&] { return results.size() == 4; }));
    EXPECT_EQ(results.back(), 4);
}

TYPED_TEST_P(BackgroundWorkContract, WorkWithoutAKeyIsNeverShared) {
    std::atomic<int> runs = 0;
    int completions = 0;
    for (int i = 0; i < 3; ++i) {
        this->harness.work().template run<int>(
            "", [&runs] { return ++runs; }, [&](const int&) { ++completions; });
    }
    ASSERT_TRUE(this->harness.runMainQueueUntil([&] { return completions == 3; }));
    EXPECT_EQ(runs.load(), 3);
}

// A volume being ejected: its listing that does not return and the one
// waiting behind it are given up; the lane and the key are free at once for
// new work, and nothing given up is heard of, even once it would return.
TYPED_TEST_P(BackgroundWorkContract, AnAbandonedLaneIsFreeAtOnceAndItsWorkIsNeverHeardOf) {
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    int abandonedCompletions = 0;
    std::vector<int> results;
    auto& work = this->harness.work();
    work.template run<int>(
        "root", "volume A", [opened] { opened.wait(); return 1; }, [&](const int&) { ++abandonedCompletions; });
    work.template run<int>(
        "folder", "volume A", [] { return 2; }, [&](const int&) { ++abandonedCompletions; });
    work.template run<int>(
        "other root", "volume B", [] { return 3; }, [&](const int& result) { results.push_back(result); });

    work.abandonLane("volume A");
    work.template run<int>(
        "root", "volume A", [] { return 4; }, [&](const int& result) { results.push_back(result); });
    ASSERT_TRUE(this->harness.runMainQueueUntil([&] { return results.size() == 2; }))
        << "new work waited for the abandoned work";
    EXPECT_EQ((std::set<int>(results.begin(), results.end())), (std::set<int>{3, 4}));

    gate.set_value();
    work.template run<int>(
        "after", "volume A", [] { return 5; }, [&](const int& result) { results.push_back(result); });
    ASSERT_TRUE(this->harness.runMainQueueUntil([&] { return results.size() == 3; }));
    EXPECT_EQ(abandonedCompletions, 0);
}

REGISTER_TYPED_TEST_SUITE_P(BackgroundWorkContract, TheResultComesBackOnTheMainThreadAfterRunReturns,
                            ARequestUnderTheKeyOfPendingWorkTakesItsResult, WorkWithoutAKeyIsNeverShared,
                            AnAbandonedLaneIsFreeAtOnceAndItsWorkIsNeverHeardOf);

}  // namespace lanterra::testsupport
