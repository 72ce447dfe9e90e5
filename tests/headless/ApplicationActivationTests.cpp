// Becoming active in memory: who hears it, when, and for how long.

#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/HeadlessPlatform.h"

namespace lanterra::headless {
namespace {

TEST(ApplicationActivationTest, ObserversHearEachActivationThroughTheMainQueueWhileRegistered) {
    HeadlessPlatform platform;
    int heard = 0;
    auto registration = platform.application().addDidBecomeActiveObserver([&] { ++heard; });
    EXPECT_FALSE(platform.isApplicationActive());

    platform.application().activateIgnoringOtherApps(true);
    EXPECT_EQ(heard, 0);
    platform.drainMainQueue();
    EXPECT_EQ(heard, 1);

    // Already active: nothing new to tell.
    platform.application().activateIgnoringOtherApps(true);
    platform.drainMainQueue();
    EXPECT_EQ(heard, 1);

    platform.setApplicationActive(false);
    platform.setApplicationActive(true);
    platform.drainMainQueue();
    EXPECT_EQ(heard, 2);

    // A delivery queued before the registration ends does not run after.
    platform.setApplicationActive(false);
    platform.setApplicationActive(true);
    registration.reset();
    platform.drainMainQueue();
    EXPECT_EQ(heard, 2);
}

TEST(ApplicationActivationTest, ARegistrationMayOutliveThePlatformWithoutRunningOrKeepingItsBlock) {
    int heard = 0;
    auto captured = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = captured;
    std::unique_ptr<platform::ObserverRegistration> registration;
    {
        HeadlessPlatform platform;
        registration = platform.application().addDidBecomeActiveObserver([&heard, captured] { ++heard; });
        captured.reset();
        // Gone with a delivery still queued.
        platform.setApplicationActive(true);
    }
    registration.reset();
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace lanterra::headless
