#pragma once

// What every implementation of platform::RunLoop and its timers promises,
// as typed tests. A test program instantiates them with a harness of its
// implementation:
//   platform::RunLoop& runLoop();
//   // Lets time pass and the main thread run until `condition` holds;
//   // false when it does not within a few seconds.
//   bool runUntil(const std::function<bool()>& condition);

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/runtime/RunLoop.h"

namespace lanterra::testsupport {

template <class Harness>
class RunLoopContract : public ::testing::Test {
protected:
    // Lets `seconds` pass: runs until a one-shot timer of that interval,
    // added now, fires, so every timer due earlier has had its chance.
    void runFor(double seconds) {
        bool done = false;
        harness.runLoop().addTimer(seconds, false, [&](platform::Timer&) { done = true; });
        ASSERT_TRUE(harness.runUntil([&] { return done; }));
    }

    Harness harness;
};

TYPED_TEST_SUITE_P(RunLoopContract);

TYPED_TEST_P(RunLoopContract, AOneShotTimerFiresOnceAndIsThenInvalid) {
    int fired = 0;
    auto timer = this->harness.runLoop().addTimer(0.01, false, [&](platform::Timer&) { ++fired; });
    EXPECT_TRUE(timer->isValid());
    EXPECT_DOUBLE_EQ(timer->timeInterval(), 0.01);
    EXPECT_EQ(fired, 0) << "never inside addTimer";

    ASSERT_TRUE(this->harness.runUntil([&] { return fired == 1; }));
    this->runFor(0.05);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isValid());
}

TYPED_TEST_P(RunLoopContract, ARepeatingTimerRepeatsUntilItsBlockInvalidatesIt) {
    int fired = 0;
    std::weak_ptr<platform::Timer> weak;
    {
        // The program may drop its reference: the run loop keeps the timer.
        auto timer = this->harness.runLoop().addTimer(0.005, true, [&](platform::Timer& self) {
            if (++fired == 3) self.invalidate();
        });
        weak = timer;
    }
    ASSERT_FALSE(weak.expired());
    ASSERT_TRUE(this->harness.runUntil([&] { return fired == 3; }));
    this->runFor(0.05);
    EXPECT_EQ(fired, 3);
    EXPECT_TRUE(weak.expired()) << "an invalidated timer is let go";
}

TYPED_TEST_P(RunLoopContract, InvalidatingFromOutsideStopsATimerForGood) {
    int fired = 0;
    auto timer = this->harness.runLoop().addTimer(0.01, true, [&](platform::Timer&) { ++fired; });
    ASSERT_TRUE(this->harness.runUntil([&] { return fired >= 1; }));
    timer->invalidate();
    const int firedBefore = fired;
    this->runFor(0.06);
    EXPECT_EQ(fired, firedBefore);
    EXPECT_FALSE(timer->isValid());
    timer->invalidate();  // twice is harmless
    EXPECT_FALSE(timer->isValid());
}

TYPED_TEST_P(RunLoopContract, ABlockMayDropTheLastReferenceToItsOwnTimer) {
    std::shared_ptr<platform::Timer> held;
    int fired = 0;
    held = this->harness.runLoop().addTimer(0.005, true, [&](platform::Timer& self) {
        ++fired;
        self.invalidate();
        held.reset();  // the last reference, while the timer is firing
    });
    ASSERT_TRUE(this->harness.runUntil([&] { return fired > 0; }));
    EXPECT_EQ(held, nullptr);
    this->runFor(0.02);
    EXPECT_EQ(fired, 1);
}

REGISTER_TYPED_TEST_SUITE_P(RunLoopContract, AOneShotTimerFiresOnceAndIsThenInvalid,
                            ARepeatingTimerRepeatsUntilItsBlockInvalidatesIt,
                            InvalidatingFromOutsideStopsATimerForGood, ABlockMayDropTheLastReferenceToItsOwnTimer);

}  // namespace lanterra::testsupport
