// The virtual clock, the main queue and run-loop timers of the headless platform.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/runtime/VirtualClock.h"
#include "support/contracts/MainQueueContract.h"
#include "support/contracts/RunLoopContract.h"

namespace {

using namespace lanterra::headless;
using namespace lanterra::platform;
using ::testing::ElementsAre;
using ::testing::Pair;

// The clock alone, with no menu open. Time moves in small steps until what
// the test waits for has happened, ten virtual seconds at most.
struct VirtualClockHarness {
    // One clock serves as both the main queue and the run loop, so the contract's blocks and
    // timers share one timeline.
    MainQueue& mainQueue() { return *clock; }
    RunLoop& runLoop() { return *clock; }
    bool runUntil(const std::function<bool()>& condition) {
        // A zero step first runs whatever is already due at the current time.
        clock->advance(0);
        // The condition is checked before each one-millisecond step, so time stops at the first
        // step after which it holds.
        for (int step = 0; step < 10000 && !condition(); ++step) clock->advance(0.001);
        // Checked again after the loop, so a condition met on the last step still passes.
        return condition();
    }

    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>([] { return false; });
};

// What ran, and what the clock said when it did.
using Trace = std::vector<std::pair<std::string, double>>;

TEST(VirtualClock, FiresTimersAndDelayedBlocksInDueOrderEachAtItsOwnTime) {
    HeadlessPlatform platform;
    Trace trace;
    // Records each firing together with the clock reading at that moment, so the trace checks both
    // order and time.
    auto note = [&](std::string what) { trace.emplace_back(std::move(what), platform.clock().now()); };

    auto& runLoop = platform.mainRunLoop();
    auto late = runLoop.addTimer(0.3, false, [&](Timer&) { note("one-shot 0.3"); });
    platform.mainQueue().asyncAfter(0.1, [&] { note("after 0.1"); });
    auto repeating = runLoop.addTimer(0.2, true, [&](Timer&) { note("repeating 0.2"); });
    // Due at 0.4 like the repeating timer's second firing, but scheduled
    // earlier: it runs first.
    platform.mainQueue().asyncAfter(0.4, [&] { note("after 0.4"); });

    // One advance of 0.5 covers every due time above; the clock stops at each due time in turn.
    platform.clock().advance(0.5);

    EXPECT_THAT(trace, ElementsAre(Pair("after 0.1", 0.1), Pair("repeating 0.2", 0.2), Pair("one-shot 0.3", 0.3),
                                   Pair("after 0.4", 0.4), Pair("repeating 0.2", 0.4)));
    EXPECT_DOUBLE_EQ(platform.clock().now(), 0.5);
    // The one-shot timer is invalid once it has fired, while the repeating timer stays armed for
    // 0.6, which is the one active timer left.
    EXPECT_FALSE(late->isValid());
    EXPECT_TRUE(repeating->isValid());
    EXPECT_EQ(platform.clock().activeTimerCount(), 1u);
}

TEST(VirtualClock, DrainsTheMainQueueAfterEachFiringBeforeTimeMovesOn) {
    HeadlessPlatform platform;
    Trace trace;
    auto& queue = platform.mainQueue();
    // This timer's block queues a block, and that block queues another; both run at 0.1, before
    // time reaches the second timer at 0.2.
    auto first = platform.mainRunLoop().addTimer(0.1, false, [&](Timer&) {
        queue.async([&] {
            trace.emplace_back("queued by 0.1", platform.clock().now());
            queue.async([&] { trace.emplace_back("queued by the queued block", platform.clock().now()); });
        });
    });
    auto second = platform.mainRunLoop().addTimer(0.2, false, [&](Timer&) { trace.emplace_back("0.2", platform.clock().now()); });

    // Advancing a whole second still pauses at 0.1 to empty the queue, including blocks added
    // while it is being emptied.
    platform.clock().advance(1);

    EXPECT_THAT(trace, ElementsAre(Pair("queued by 0.1", 0.1), Pair("queued by the queued block", 0.1),
                                   Pair("0.2", 0.2)));
}

TEST(VirtualClock, BlocksQueuedBeforeAnAdvanceRunFirstAtTheCurrentTime) {
    HeadlessPlatform platform;
    Trace trace;
    // Time moves to 2 first, so both blocks below are added at 2.0.
    platform.clock().advance(2);
    platform.mainQueue().async([&] { trace.emplace_back("queued", platform.clock().now()); });
    platform.mainQueue().asyncAfter(0, [&] { trace.emplace_back("after 0", platform.clock().now()); });
    // pendingBlockCount counts the immediate block and the delayed one; queuedBlockCount counts
    // only the immediate one.
    EXPECT_EQ(platform.clock().pendingBlockCount(), 2u);
    EXPECT_EQ(platform.clock().queuedBlockCount(), 1u);

    // The advance runs both blocks at 2.0 before any time passes, in the order they were added.
    platform.clock().advance(1);

    EXPECT_THAT(trace, ElementsAre(Pair("queued", 2.0), Pair("after 0", 2.0)));
    EXPECT_EQ(platform.clock().pendingBlockCount(), 0u);
}

TEST(VirtualClock, DrainRunsBlocksQueuedMeanwhileButNeverMovesTimeOrFiresTimers) {
    HeadlessPlatform platform;
    std::vector<std::string> ran;
    auto& queue = platform.mainQueue();
    auto timer = platform.mainRunLoop().addTimer(0.001, false, [&](Timer&) { ran.push_back("timer"); });
    // A zero delay still waits for an advance, so drain leaves this block pending.
    queue.asyncAfter(0, [&] { ran.push_back("delayed"); });
    queue.async([&] {
        ran.push_back("first");
        queue.async([&] { ran.push_back("third"); });
    });
    // Added after "first" but before the block that "first" queues, so it runs second.
    queue.async([&] { ran.push_back("second"); });

    // drain empties the immediate queue first-in first-out, including blocks added while draining.
    platform.clock().drain();

    EXPECT_THAT(ran, ElementsAre("first", "second", "third"));
    // Time stays at 0, and the timer due at 0.001 stays armed.
    EXPECT_EQ(platform.clock().now(), 0);
    EXPECT_EQ(platform.clock().pendingBlockCount(), 1u);  // the delayed block
    EXPECT_TRUE(timer->isValid());
}

TEST(VirtualClock, RepeatingTimerReArmsUntilItInvalidatesItselfWhileFiring) {
    HeadlessPlatform platform;
    std::vector<double> firings;
    auto timer = platform.mainRunLoop().addTimer(1, true, [&](Timer& self) {
        firings.push_back(platform.clock().now());
        // Invalidating itself on the third firing stops the re-arming, so seconds 4 to 10 fire
        // nothing.
        if (firings.size() == 3) self.invalidate();
    });

    platform.clock().advance(10);

    EXPECT_THAT(firings, ElementsAre(1.0, 2.0, 3.0));
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(platform.clock().activeTimerCount(), 0u);
}

TEST(VirtualClock, TimerMayDestroyItsOnlyOwnerWhileFiringAndReleasesItsBlock) {
    HeadlessPlatform platform;
    auto captured = std::make_shared<int>(7);
    // The owner holds the timer; its destruction invalidates it, as a
    // controller does when it goes away.
    struct Owner {
        std::shared_ptr<Timer> timer;
        ~Owner() {
            if (timer) timer->invalidate();
        }
    };
    auto owner = std::make_unique<Owner>();
    int firings = 0;
    // The block holds its own copy of captured, which raises the count to 2 while the clock keeps
    // the block.
    owner->timer = platform.mainRunLoop().addTimer(0.5, true, [&, captured](Timer&) {
        ++firings;
        EXPECT_EQ(*captured, 7);  // the block's captures are still alive here
        // Resetting owner runs ~Owner, which invalidates the very timer that is firing; the test
        // expects exactly one firing and no further use of the block.
        owner.reset();
    });

    platform.clock().advance(5);

    EXPECT_EQ(firings, 1);
    // A count of 1 means the block, and its copy of captured, were destroyed once the timer was
    // invalidated.
    EXPECT_EQ(captured.use_count(), 1) << "an invalidated timer must release its block";
    EXPECT_EQ(platform.clock().activeTimerCount(), 0u);
}

TEST(VirtualClock, TimerAddedWhileFiringFiresWithinTheSameAdvance) {
    HeadlessPlatform platform;
    Trace trace;
    std::shared_ptr<Timer> inner;
    auto outer = platform.mainRunLoop().addTimer(1, false, [&](Timer&) {
        trace.emplace_back("outer", platform.clock().now());
        // Delays count from the firing time: the inner timer is due at 1.0 + 0.5 = 1.5, and the
        // delayed block at 1.0 + 0.25 = 1.25.
        inner = platform.mainRunLoop().addTimer(0.5, false, [&](Timer&) { trace.emplace_back("inner", platform.clock().now()); });
        platform.mainQueue().asyncAfter(0.25, [&] { trace.emplace_back("delayed", platform.clock().now()); });
    });

    // Reaching 1.4 runs the block at 1.25; the inner timer waits for the next advance, which
    // reaches 1.5.
    platform.clock().advance(1.4);
    EXPECT_THAT(trace, ElementsAre(Pair("outer", 1.0), Pair("delayed", 1.25)));
    platform.clock().advance(0.1);
    EXPECT_THAT(trace, ElementsAre(Pair("outer", 1.0), Pair("delayed", 1.25), Pair("inner", 1.5)));
}

TEST(VirtualClock, InvalidatedTimerNeverFires) {
    HeadlessPlatform platform;
    int firings = 0;
    auto timer = platform.mainRunLoop().addTimer(0.5, true, [&](Timer&) { ++firings; });
    // Fires once at 0.5; the invalidation comes before the next due time at 1.0.
    platform.clock().advance(0.6);
    timer->invalidate();
    timer->invalidate();  // harmless twice
    platform.clock().advance(10);
    EXPECT_EQ(firings, 1);
    EXPECT_FALSE(timer->isValid());
}

TEST(VirtualClock, StepsOfATenthReachADueTimeOfAHalf) {
    HeadlessPlatform platform;
    int firings = 0;
    auto timer = platform.mainRunLoop().addTimer(0.5, false, [&](Timer&) { ++firings; });
    // The test expects the timer due at 0.5 to stay silent through four steps of 0.1 and to fire
    // on the fifth.
    for (int step = 0; step < 4; ++step) platform.clock().advance(0.1);
    EXPECT_EQ(firings, 0);
    platform.clock().advance(0.1);
    EXPECT_EQ(firings, 1);
}

TEST(VirtualClock, DefaultModeTimerWaitsForOpenMenusCommonModeTimerDoesNot) {
    HeadlessPlatform platform;
    auto menu = std::make_shared<Menu>("status");
    Trace trace;
    auto defaultTimer = platform.mainRunLoop().addTimer(
        0.5, true, [&](Timer&) { trace.emplace_back("default", platform.clock().now()); }, RunLoopMode::defaultMode);
    auto commonTimer = platform.mainRunLoop().addTimer(
        0.5, false, [&](Timer&) { trace.emplace_back("common", platform.clock().now()); }, RunLoopMode::common);
    platform.mainQueue().asyncAfter(0.7, [&] { trace.emplace_back("delayed block", platform.clock().now()); });

    // While a menu is open, only the common-mode timer and delayed blocks run, and the
    // default-mode timer is held.
    platform.menus().openMenu(*menu);
    platform.clock().advance(2.2);
    // Over 2.2 seconds the default timer was due at 0.5, 1.0, 1.5 and 2.0, yet none of these
    // appear.
    EXPECT_THAT(trace, ElementsAre(Pair("common", 0.5), Pair("delayed block", 0.7)));

    // Held up since 0.5, the default-mode timer fires once as soon as time
    // runs with the menus closed, without making up missed firings, and keeps
    // its rhythm from there.
    platform.menus().closeMenu(*menu);
    // The zero advance fires the held timer at 2.2. The next firing lands at 2.5 on the original
    // 0.5 grid, not at 2.2 + 0.5 = 2.7.
    platform.clock().advance(0);
    platform.clock().advance(0.3);
    EXPECT_THAT(trace, ElementsAre(Pair("common", 0.5), Pair("delayed block", 0.7), Pair("default", 2.2),
                                   Pair("default", 2.5)));
}

TEST(VirtualClock, RejectsNegativeTimeAndAdvancingFromInsideAFiring) {
    HeadlessPlatform platform;
    // advance rejects a negative step with invalid_argument. The nested call below must throw a
    // logic_error, and since invalid_argument derives from logic_error, either one satisfies the
    // catch.
    EXPECT_THROW(platform.clock().advance(-1), std::invalid_argument);
    bool threw = false;
    auto timer = platform.mainRunLoop().addTimer(1, false, [&](Timer&) {
        try {
            platform.clock().advance(1);
        } catch (const std::logic_error&) {
            threw = true;
        }
    });
    platform.clock().advance(1);
    EXPECT_TRUE(threw);
    // The nested advance had no effect, so time stays at the timer's due time of 1.0.
    EXPECT_DOUBLE_EQ(platform.clock().now(), 1.0);
}

TEST(VirtualClock, TimersAndBlocksOutlivingThePlatformAreInertAndReleased) {
    auto captured = std::make_shared<int>(1);
    std::shared_ptr<Timer> timer;
    {
        HeadlessPlatform platform;
        // Constructing a platform installs it, and destroying it uninstalls it.
        EXPECT_TRUE(lanterra::platform::isInstalled());
        timer = platform.mainRunLoop().addTimer(1, true, [captured](Timer&) {});
        platform.mainQueue().async([captured] {});
        platform.mainQueue().asyncAfter(3, [captured] {});
        // The timer block, the queued block and the delayed block each hold a copy: 1 + 3 = 4.
        EXPECT_EQ(captured.use_count(), 4);
    }
    EXPECT_FALSE(lanterra::platform::isInstalled());
    // Destroying the platform released all three copies.
    EXPECT_EQ(captured.use_count(), 1);
    EXPECT_FALSE(timer->isValid());
    // Calling invalidate on a timer whose platform is gone is expected not to throw.
    timer->invalidate();  // safe with the platform gone
}

TEST(VirtualClock, EachPlatformStartsFromAFreshClock) {
    {
        HeadlessPlatform first;
        // Time, a queued block and a repeating timer are left behind in the first platform; none
        // of them may reach the second.
        first.clock().advance(5);
        first.mainQueue().async([] {});
        auto timer = first.mainRunLoop().addTimer(1, true, [](Timer&) {});
    }
    HeadlessPlatform second;
    EXPECT_EQ(second.clock().now(), 0);
    EXPECT_EQ(second.clock().pendingBlockCount(), 0u);
    EXPECT_EQ(second.clock().activeTimerCount(), 0u);
    // The second platform's event record also starts empty.
    EXPECT_TRUE(second.record().events().empty());
}

}  // namespace

namespace lanterra::testsupport {
// Runs the shared main-queue and run-loop contracts on a bare clock, outside any platform.
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, MainQueueContract, VirtualClockHarness);
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, RunLoopContract, VirtualClockHarness);
}  // namespace lanterra::testsupport
