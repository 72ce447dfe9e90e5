#include "platform/desktop/runtime/QtRunLoop.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QTimer>

#include "support/EventLoop.h"

namespace lanterra::desktop {
namespace {

using testsupport::runUntil;

class QtRunLoopTest : public ::testing::Test {
protected:
    // Runs the loop until a one-shot timer of `seconds`, added now, fires:
    // every earlier-due timer has had its chance by then.
    void runFor(double seconds) {
        bool done = false;
        runLoop.addTimer(seconds, false, [&](platform::Timer&) { done = true; });
        ASSERT_TRUE(runUntil([&] { return done; }));
    }

    QtRunLoop runLoop;
};

TEST_F(QtRunLoopTest, aOneShotTimerFiresOnceAndIsThenInvalid) {
    int fired = 0;
    auto timer = runLoop.addTimer(0.01, false, [&](platform::Timer&) { ++fired; });
    EXPECT_TRUE(timer->isValid());
    EXPECT_DOUBLE_EQ(timer->timeInterval(), 0.01);
    EXPECT_EQ(fired, 0) << "never inside addTimer";

    ASSERT_TRUE(runUntil([&] { return fired == 1; }));
    runFor(0.05);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(QtRunLoopTest, aRepeatingTimerRepeatsUntilItsBlockInvalidatesIt) {
    int fired = 0;
    std::weak_ptr<platform::Timer> weak;
    {
        // The program may drop its reference: the run loop keeps the timer.
        auto timer = runLoop.addTimer(0.005, true, [&](platform::Timer& self) {
            if (++fired == 3) self.invalidate();
        });
        weak = timer;
    }
    ASSERT_FALSE(weak.expired());
    ASSERT_TRUE(runUntil([&] { return fired == 3; }));
    runFor(0.05);
    EXPECT_EQ(fired, 3);
    EXPECT_TRUE(weak.expired()) << "an invalidated timer is let go";
}

TEST_F(QtRunLoopTest, invalidatingFromOutsideStopsATimerForGood) {
    int fired = 0;
    auto timer = runLoop.addTimer(0.01, true, [&](platform::Timer&) { ++fired; });
    ASSERT_TRUE(runUntil([&] { return fired >= 1; }));
    timer->invalidate();
    const int firedBefore = fired;
    runFor(0.06);
    EXPECT_EQ(fired, firedBefore);
    EXPECT_FALSE(timer->isValid());
    timer->invalidate();  // twice is harmless
}

TEST_F(QtRunLoopTest, aBlockMayDropTheLastReferenceToItsOwnTimer) {
    std::shared_ptr<platform::Timer> held;
    bool fired = false;
    held = runLoop.addTimer(0.005, true, [&](platform::Timer& self) {
        fired = true;
        self.invalidate();
        held.reset();  // the last reference, while the timer is firing
    });
    ASSERT_TRUE(runUntil([&] { return fired; }));
    EXPECT_EQ(held, nullptr);
    runFor(0.02);
}

TEST_F(QtRunLoopTest, timersFireWhileAMenuIsOpen) {
    QMenu menu;
    menu.addAction(QStringLiteral("Share"));
    bool firedWhileOpen = false;
    int ticks = 0;
    // exec() runs the menu's own nested loop until the menu closes; the timer
    // closes it once it has seen it open, three ticks in.
    runLoop.addTimer(0.01, true, [&](platform::Timer& self) {
        if (menu.isVisible()) firedWhileOpen = true;
        if (++ticks == 3) {
            self.invalidate();
            menu.hide();
        }
    });
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, &menu, &QMenu::hide);
    safety.start(5000);
    menu.exec(QPoint(20, 20));
    EXPECT_TRUE(firedWhileOpen);
    EXPECT_EQ(ticks, 3);
}

TEST_F(QtRunLoopTest, destroyingTheRunLoopInvalidatesItsTimers) {
    std::weak_ptr<platform::Timer> weak;
    {
        QtRunLoop shortLived;
        weak = shortLived.addTimer(60, true, [](platform::Timer&) {});
        ASSERT_FALSE(weak.expired());
    }
    EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace lanterra::desktop
