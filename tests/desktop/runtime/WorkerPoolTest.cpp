/*
 * Tests WorkerPool, which runs work on background threads and passes each result to its callback
 * through a QtMainQueue. The harness plugs the pool into the shared BackgroundWork contract suite.
 * The other tests use a Gate to keep work blocked and check three things: the thread limit, order
 * within a lane, and that destroying the pool neither waits for stuck work nor delivers its
 * result. Callbacks are seen only after the test turns the event loop with runUntil or
 * drainPostedEvents.
 */
#include "platform/desktop/runtime/WorkerPool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/runtime/QtMainQueue.h"
#include "support/contracts/BackgroundWorkContract.h"
#include "support/EventLoop.h"

namespace lanterra::desktop {

// mainQueue is declared before pool, so the pool is built on a queue that already exists and is
// destroyed before it.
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
    // Initialised after opened_ by declaration order, so get_future is called once. The
    // shared_future lets any number of workers wait on the one promise. open may be called only
    // once, because a second set_value on a std::promise throws.
    std::shared_future<void> future_ = opened_.get_future().share();
};

TEST(WorkerPoolTest, StuckWorkHoldsOneThreadEachAndTheRestWaitsForAFreeOne) {
    QtMainQueue mainQueue;
    // A limit of two threads. The stuck work holds one, and the quick work must finish on the
    // other.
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
        // Five more blocked items with both threads taken: one thread is still stuck and the other
        // is now stuck too. So nothing new can start and done stays at 1.
        pool.run<std::string>("stuck " + std::to_string(i), [gate, i] { gate->wait(); return "stuck " + std::to_string(i); },
                              [&](const std::string& result) { done.push_back(result); });
    }
    // Gives any result that was delivered too early a chance to show up in done before the counts
    // are checked.
    testsupport::drainPostedEvents();
    EXPECT_EQ(pool.threadCount(), 2u);
    EXPECT_EQ(done.size(), 1u);

    gate->open();
    // 7 = the quick result, the first stuck item and the five added later, all finished on the
    // same two threads.
    ASSERT_TRUE(testsupport::runUntil([&] { return done.size() == 7; }));
    EXPECT_EQ(pool.threadCount(), 2u);
}

TEST(WorkerPoolTest, AStuckLaneHoldsOneThreadAndOtherLanesGoOn) {
    QtMainQueue mainQueue;
    WorkerPool pool(mainQueue, 3);
    auto gate = std::make_shared<Gate>();
    std::vector<std::string> done;
    // Five folders of a share that does not answer.
    for (int i = 0; i < 5; ++i) {
        const std::string name = "stalled " + std::to_string(i);
        // The second string names the lane. All five share one lane, so at most one of them runs
        // at a time and holds one of the three threads.
        pool.run<std::string>(name, "stalled share", [gate, name] { gate->wait(); return name; },
                              [&](const std::string& result) { done.push_back(result); });
    }
    // Two shares that answer, one of them with two folders.
    for (const std::string name : {"healthy a", "healthy b", "other"}) {
        pool.run<std::string>(name, name == "other" ? "other share" : "healthy share", [name] { return name; },
                              [&](const std::string& result) { done.push_back(result); });
    }
    // The healthy lanes finish while the stalled lane blocks. Their order across lanes is free,
    // hence UnorderedElementsAre.
    ASSERT_TRUE(testsupport::runUntil([&] { return done.size() == 3; }));
    EXPECT_THAT(done, ::testing::UnorderedElementsAre("healthy a", "healthy b", "other"));
    EXPECT_LE(pool.threadCount(), 3u);

    // Released, the stalled share's folders are read one after another, in
    // the order asked for.
    gate->open();
    ASSERT_TRUE(testsupport::runUntil([&] { return done.size() == 8; }));
    // Within the stalled lane the results arrive in the order run was called, so this check is
    // ordered, unlike the first three.
    EXPECT_THAT(std::vector<std::string>(done.begin() + 3, done.end()),
                ::testing::ElementsAre("stalled 0", "stalled 1", "stalled 2", "stalled 3", "stalled 4"));
}

TEST(WorkerPoolTest, DestroyingThePoolDoesNotWaitForStuckWorkAndDropsItsResult) {
    QtMainQueue mainQueue;
    auto gate = std::make_shared<Gate>();
    // The promises are held by shared_ptr, so the stuck work, which outlives the pool, keeps them
    // alive until it returns.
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
        // With one thread busy, this item is still queued when the pool goes away, so it must be
        // dropped unrun too.
        pool.run<int>("waiting", [] { return 2; }, [&](const int&) { completed = true; });
        // Makes sure the pool is destroyed while its thread is inside the work, not before the
        // work has started.
        workStarted.wait();
    }
    gate->open();
    // Waits until the worker has really returned 1, so a result that is still going to be
    // delivered would already be posted when the events are drained.
    workFinished.wait();
    testsupport::drainPostedEvents();
    EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace lanterra::desktop
