#include "platform/desktop/runtime/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/runtime/QtMainQueue.h"
#include "support/BackgroundWorkContract.h"
#include "support/EventLoop.h"

namespace lanterra::desktop {

struct WorkerPoolHarness {
    QtMainQueue mainQueue;
    WorkerPool pool{mainQueue};
    platform::BackgroundWork& work() { return pool; }
    bool runMainQueueUntil(const std::function<bool()>& condition) { return testsupport::runUntil(condition); }
};

}  // namespace lanterra::desktop

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, BackgroundWorkContract, desktop::WorkerPoolHarness);
}  // namespace lanterra::testsupport

namespace lanterra::desktop {
namespace {

// Work that blocks until the gate opens, as a listing of a share that does
// not answer.
class Gate {
public:
    void open() { opened_.set_value(); }
    void wait() const { future_.wait(); }

private:
    std::promise<void> opened_;
    std::shared_future<void> future_ = opened_.get_future().share();
};

TEST(WorkerPoolTest, stuckWorkHoldsOneThreadEachAndTheRestWaitsForAFreeOne) {
    QtMainQueue mainQueue;
    WorkerPool pool(mainQueue, 2);
    auto gate = std::make_shared<Gate>();
    std::vector<std::string> done;
    pool.run<std::string>("stuck", [gate] { gate->wait(); return std::string("stuck"); },
                          [&](const std::string& result) { done.push_back(result); });
    pool.run<std::string>("quick", [] { return std::string("quick"); },
                          [&](const std::string& result) { done.push_back(result); });
    // Work that does not return holds its thread, never the main thread.
    ASSERT_TRUE(testsupport::runUntil([&] { return done.size() == 1; }));
    EXPECT_EQ(done[0], "quick");

    // More stuck work than threads: no thread beyond the limit is started,
    // and the work waits its turn.
    for (int i = 0; i < 5; ++i) {
        pool.run<std::string>("stuck " + std::to_string(i), [gate, i] { gate->wait(); return "stuck " + std::to_string(i); },
                              [&](const std::string& result) { done.push_back(result); });
    }
    testsupport::drainPostedEvents();
    EXPECT_EQ(pool.threadCount(), 2u);
    EXPECT_EQ(done.size(), 1u);

    gate->open();
    ASSERT_TRUE(testsupport::runUntil([&] { return done.size() == 7; }));
    EXPECT_EQ(pool.threadCount(), 2u);
}

TEST(WorkerPoolTest, destroyingThePoolDoesNotWaitForStuckWorkAndDropsItsResult) {
    QtMainQueue mainQueue;
    auto gate = std::make_shared<Gate>();
    auto started = std::make_shared<std::promise<void>>();
    auto finished = std::make_shared<std::promise<void>>();
    std::future<void> workStarted = started->get_future();
    std::future<void> workFinished = finished->get_future();
    bool completed = false;
    {
        WorkerPool pool(mainQueue, 1);
        pool.run<int>(
            "stuck",
            [gate, started, finished] {
                started->set_value();
                gate->wait();
                finished->set_value();
                return 1;
            },
            [&](const int&) { completed = true; });
        pool.run<int>("waiting", [] { return 2; }, [&](const int&) { completed = true; });
        workStarted.wait();
    }
    gate->open();
    workFinished.wait();
    testsupport::drainPostedEvents();
    EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace lanterra::desktop
