#pragma once

// What every implementation of platform::UpdaterController promises, as
// typed tests. A test program instantiates them with a harness of its
// implementation:
//   std::shared_ptr<platform::UpdaterController> make(bool startingUpdater);
//   // Whether `updater` has answered a check the user asked for (shown
//   // what it found, or started looking).
//   bool answeredACheck(platform::UpdaterController& updater);

#include <gtest/gtest.h>

#include <memory>

#include "platform/menus/MenuItem.h"
#include "platform/services/Updater.h"

namespace lanterra::testsupport {

template <class Harness>
class UpdaterContract : public ::testing::Test {
protected:
    Harness harness;
};

TYPED_TEST_SUITE_P(UpdaterContract);

TYPED_TEST_P(UpdaterContract, ItsScheduleIsStartedOnlyWhenAsked) {
    EXPECT_TRUE(this->harness.make(true)->isStarted());
    EXPECT_FALSE(this->harness.make(false)->isStarted());
}

// The menu item "Check for Updates…" sends checkForUpdates: to the updater.
TYPED_TEST_P(UpdaterContract, TheCheckActionIsAnsweredAndNoOtherActionIsTaken) {
    auto updater = this->harness.make(true);
    EXPECT_FALSE(updater->performAction("somethingElse:", nullptr));
    EXPECT_FALSE(this->harness.answeredACheck(*updater));

    auto item = platform::MenuItem::make("Check for Updates", platform::UpdaterController::checkForUpdatesAction);
    EXPECT_TRUE(updater->performAction(platform::UpdaterController::checkForUpdatesAction, item.get()));
    EXPECT_TRUE(this->harness.answeredACheck(*updater));
    updater->checkForUpdates(nullptr);
    EXPECT_TRUE(this->harness.answeredACheck(*updater));
}

REGISTER_TYPED_TEST_SUITE_P(UpdaterContract, ItsScheduleIsStartedOnlyWhenAsked,
                            TheCheckActionIsAnsweredAndNoOtherActionIsTaken);

}  // namespace lanterra::testsupport
