/*
 * Runs the shared RunLoop contract against QtRunLoop through QtRunLoopHarness, which hands the
 * contract the loop and the common runUntil helper. Two tests of its own check that a repeating
 * timer keeps firing inside the nested loop of QMenu::exec, and that destroying a QtRunLoop
 * releases the timers it made.
 */
#include "platform/desktop/runtime/QtRunLoop.h"

#include <gtest/gtest.h>

#include <functional>

#include <QMenu>
#include <QTimer>

#include "support/EventLoop.h"
#include "support/contracts/RunLoopContract.h"

namespace lanterra::desktop {
namespace {

struct QtRunLoopHarness {
    platform::RunLoop& runLoop() { return loop; }
    bool runUntil(const std::function<bool()>& condition) { return testsupport::runUntil(condition); }

    QtRunLoop loop;
};

class QtRunLoopTest : public ::testing::Test {
protected:
    QtRunLoop runLoop;
};

TEST_F(QtRunLoopTest, TimersFireWhileAMenuIsOpen) {
    QMenu menu;
    menu.addAction(QStringLiteral("Share"));
    bool firedWhileOpen = false;
    int ticks = 0;
    // exec() runs the menu's own nested loop until the menu closes; the timer
    // closes it once it has seen it open, three ticks in.
    runLoop.addTimer(0.01, true, [&](platform::Timer& self) {
        if (menu.isVisible()) firedWhileOpen = true;
        if (++ticks == 3) {
            // Invalidating on the third tick stops the timer, so ticks ends at exactly 3, and
            // hiding the menu ends exec().
            self.invalidate();
            menu.hide();
        }
    });
    // If the run loop's timer never fires, this hides the menu after 5000 ms so exec() returns and
    // the test fails instead of hanging.
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, &menu, &QMenu::hide);
    safety.start(5000);
    menu.exec(QPoint(20, 20));
    EXPECT_TRUE(firedWhileOpen);
    EXPECT_EQ(ticks, 3);
}

TEST_F(QtRunLoopTest, DestroyingTheRunLoopInvalidatesItsTimers) {
    std::weak_ptr<platform::Timer> weak;
    {
        QtRunLoop shortLived;
        weak = shortLived.addTimer(60, true, [](platform::Timer&) {});
        // Only a weak pointer is kept, so the timer stays alive inside the scope only because the
        // run loop holds it.
        ASSERT_FALSE(weak.expired());
    }
    EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace lanterra::desktop

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, RunLoopContract, desktop::QtRunLoopHarness);
}  // namespace lanterra::testsupport
