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
    EXPECT_FALSE(platform.application().isActive());

    platform.application().activateIgnoringOtherApps(true);
    EXPECT_EQ(heard, 0);
    platform.clock().drain();
    EXPECT_EQ(heard, 1);

    // Already active: nothing new to tell.
    platform.application().activateIgnoringOtherApps(true);
    platform.clock().drain();
    EXPECT_EQ(heard, 1);

    platform.application().setActive(false);
    platform.application().setActive(true);
    platform.clock().drain();
    EXPECT_EQ(heard, 2);

    // A delivery queued before the registration ends does not run after.
    platform.application().setActive(false);
    platform.application().setActive(true);
    registration.reset();
    platform.clock().drain();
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
        platform.application().setActive(true);
    }
    registration.reset();
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace lanterra::headless
