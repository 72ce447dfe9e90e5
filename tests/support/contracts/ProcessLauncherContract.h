#pragma once

// What every implementation of platform::ProcessLauncher promises, as typed
// tests. A test program instantiates them with a harness of its
// implementation:
//   platform::ProcessLauncher& launcher();
//   // The path of a program that runs and ends with `status`.
//   std::string programExitingWith(int status);
//   // A path at which no program can be started.
//   std::string missingProgram();
//   // The main queue a termination handler posts to, and a way to let it
//   // run until `condition` holds (false when it does not within seconds).
//   platform::MainQueue& mainQueue();
//   bool runUntil(const std::function<bool()>& condition);

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/MainQueue.h"
#include "platform/services/ProcessLauncher.h"

namespace lanterra::testsupport {

template <class Harness>
class ProcessLauncherContract : public ::testing::Test {
protected:
    Harness harness;
};

TYPED_TEST_SUITE_P(ProcessLauncherContract);

TYPED_TEST_P(ProcessLauncherContract, RunAndWaitGivesTheExitStatusOrNothingWhenItCannotStart) {
    auto& launcher = this->harness.launcher();
    EXPECT_EQ(launcher.runAndWait(this->harness.programExitingWith(0), {}), 0);
    EXPECT_EQ(launcher.runAndWait(this->harness.programExitingWith(3), {"an argument"}), 3);
    EXPECT_EQ(launcher.runAndWait(this->harness.missingProgram(), {}), std::nullopt);
}

TYPED_TEST_P(ProcessLauncherContract, TheTerminationHandlerHearsTheExitStatusOnce) {
    auto& launcher = this->harness.launcher();
    auto& queue = this->harness.mainQueue();
    std::vector<int> statuses;
    const auto error = launcher.launchWithTerminationHandler(
        this->harness.programExitingWith(7), {}, [&queue, &statuses](int status) {
            queue.async([&statuses, status] { statuses.push_back(status); });
        });
    ASSERT_EQ(error, std::nullopt);
    ASSERT_TRUE(this->harness.runUntil([&] { return !statuses.empty(); }));
    EXPECT_EQ(statuses, std::vector<int>{7});
}

TYPED_TEST_P(ProcessLauncherContract, AProgramThatCannotStartIsAnErrorAndNeverEnds) {
    auto& launcher = this->harness.launcher();
    const auto plain = launcher.launch(this->harness.missingProgram(), {});
    ASSERT_TRUE(plain.has_value());
    EXPECT_FALSE(plain->localizedDescription.empty());

    bool heard = false;
    const auto handled =
        launcher.launchWithTerminationHandler(this->harness.missingProgram(), {}, [&heard](int) { heard = true; });
    EXPECT_TRUE(handled.has_value());
    // Anything the handler would have posted has had its chance meanwhile.
    bool turned = false;
    this->harness.mainQueue().async([&turned] { turned = true; });
    ASSERT_TRUE(this->harness.runUntil([&] { return turned; }));
    EXPECT_FALSE(heard);
}

TYPED_TEST_P(ProcessLauncherContract, NamesAProgramThatReopensTheApplication) {
    EXPECT_FALSE(this->harness.launcher().applicationOpenerPath().empty());
}

REGISTER_TYPED_TEST_SUITE_P(ProcessLauncherContract, RunAndWaitGivesTheExitStatusOrNothingWhenItCannotStart,
                            TheTerminationHandlerHearsTheExitStatusOnce,
                            AProgramThatCannotStartIsAnErrorAndNeverEnds, NamesAProgramThatReopensTheApplication);

}  // namespace lanterra::testsupport
