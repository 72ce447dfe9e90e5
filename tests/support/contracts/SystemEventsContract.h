#pragma once

// What every implementation of platform::SystemEvents must do.
//
// An implementation's traits type provides:
//   class Subject {
//   public:
//       platform::SystemEvents& events();
//       void sleep();                        // the machine goes to sleep
//       void wake();                         // ... and wakes up
//       void changeNetwork(bool available);  // the network changes
//       // The network volume at volumePath(), mounted from volumeShare(),
//       // goes away.
//       void unmountVolume();
//       std::string volumePath();
//       platform::Url volumeShare();
//       // Lets what was told be delivered until `condition` holds (bounded
//       // where events come from outside); answers the condition.
//       bool deliverUntil(const std::function<bool()>& condition);
//   };
//   static std::unique_ptr<Subject> make();
// and the test program instantiates the suite with it:
//   INSTANTIATE_TYPED_TEST_SUITE_P(Name, SystemEventsContract, Traits);

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/SystemEvents.h"

namespace lanterra::testsupport {

template <class Traits>
class SystemEventsContract : public ::testing::Test {};

TYPED_TEST_SUITE_P(SystemEventsContract);

TYPED_TEST_P(SystemEventsContract, WakingIsToldOnceThroughTheMainQueue) {
    auto subject = TypeParam::make();
    int wakes = 0;
    int networkChanges = 0;
    auto wake = subject->events().addDidWakeObserver([&] { ++wakes; });
    auto network = subject->events().addNetworkDidChangeObserver([&] { ++networkChanges; });

    subject->sleep();
    subject->wake();
    // Never while the system's call is under way.
    EXPECT_EQ(wakes, 0);
    ASSERT_TRUE(subject->deliverUntil([&] { return wakes > 0; }));
    subject->changeNetwork(true);
    ASSERT_TRUE(subject->deliverUntil([&] { return networkChanges > 0; }));
    EXPECT_EQ(wakes, 1) << "going to sleep is no wake";
}

TYPED_TEST_P(SystemEventsContract, OnlyANetworkThatIsAvailableIsToldAsChanged) {
    auto subject = TypeParam::make();
    int changes = 0;
    auto registration = subject->events().addNetworkDidChangeObserver([&] { ++changes; });

    subject->changeNetwork(false);
    subject->changeNetwork(true);
    ASSERT_TRUE(subject->deliverUntil([&] { return changes > 0; }));
    EXPECT_EQ(changes, 1);
}

TYPED_TEST_P(SystemEventsContract, ARemovedObserverHearsNothingMore) {
    auto subject = TypeParam::make();
    int kept = 0;
    int removed = 0;
    auto keep = subject->events().addDidWakeObserver([&] { ++kept; });
    auto remove = subject->events().addDidWakeObserver([&] { ++removed; });
    remove.reset();

    subject->wake();
    ASSERT_TRUE(subject->deliverUntil([&] { return kept > 0; }));
    EXPECT_EQ(removed, 0);
}

TYPED_TEST_P(SystemEventsContract, AVolumeGoneIsToldWithWhereItWasAndItsShare) {
    auto subject = TypeParam::make();
    std::vector<platform::UnmountedVolume> gone;
    auto registration =
        subject->events().addDidUnmountObserver([&](const platform::UnmountedVolume& volume) { gone.push_back(volume); });

    subject->unmountVolume();
    ASSERT_TRUE(subject->deliverUntil([&] { return !gone.empty(); }));
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0].path, subject->volumePath());
    EXPECT_EQ(gone[0].mountedFrom, std::optional<platform::Url>(subject->volumeShare()));
}

REGISTER_TYPED_TEST_SUITE_P(SystemEventsContract, WakingIsToldOnceThroughTheMainQueue,
                            OnlyANetworkThatIsAvailableIsToldAsChanged, ARemovedObserverHearsNothingMore,
                            AVolumeGoneIsToldWithWhereItWasAndItsShare);

}  // namespace lanterra::testsupport
