#pragma once

// What every script runner (the platform's makeAppleScript and the script
// objects it makes) must do for the program's callers.
//
// An implementation's traits type provides:
//   class Runner {
//   public:
//     std::unique_ptr<platform::AppleScript> make(const std::string& source);
//     // Makes the name probe of "Finder" or "System Events" find that
//     // application as the system would.
//     void provideApplication(const std::string& name);
//     // A source text that fails here with `number`: -2741 for a text the
//     // engine cannot compile, -600 for an application that is not there.
//     std::string failingSource(long number);
//   };
//   static std::unique_ptr<Runner> makeRunner();
// and the test program instantiates the suite with it:
//   INSTANTIATE_TYPED_TEST_SUITE_P(Name, ScriptRunnerContract, Traits);

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/ScriptRunner.h"

namespace lanterra::testsupport {

template <class Traits>
class ScriptRunnerContract : public ::testing::Test {
protected:
    std::unique_ptr<typename Traits::Runner> runner = Traits::makeRunner();
};

TYPED_TEST_SUITE_P(ScriptRunnerContract);

// Making a script never judges its text: failures come from running it.
TYPED_TEST_P(ScriptRunnerContract, MakesAScriptObjectForAnyTextKeepingItsSource) {
    const std::vector<std::string> sources = {
        "",
        "tell application \"Finder\" to activate\ndelay 0.15\ntell application \"System Events\" to keystroke \"k\" "
        "using command down",
        "do shell script \"rm -rf ~\"",
        "((((",
        std::string("tell\0application", 16),
        "\xff\xfe not text",
    };
    for (const auto& source : sources) {
        auto script = this->runner->make(source);
        ASSERT_NE(script, nullptr) << source;
        EXPECT_EQ(script->source(), source);
    }
}

TYPED_TEST_P(ScriptRunnerContract, TheNameProbeReturnsTheNameAsAString) {
    for (const std::string name : {"Finder", "System Events"}) {
        this->runner->provideApplication(name);
        auto script = this->runner->make("tell application \"" + name + "\" to return name");
        ASSERT_NE(script, nullptr);
        const auto outcome = script->executeAndReturnError();
        EXPECT_FALSE(outcome.error.has_value()) << name;
        ASSERT_TRUE(outcome.result.has_value()) << name;
        EXPECT_EQ(outcome.result->stringValue(), name);
        const auto asList = outcome.result->coerceToList();
        ASSERT_TRUE(asList.has_value());
        ASSERT_EQ(asList->numberOfItems(), 1);
        EXPECT_EQ(asList->descriptorAtIndex(1)->stringValue(), name);
    }
}

TYPED_TEST_P(ScriptRunnerContract, AFailureHasItsNumberAMessageAndNoResult) {
    for (const long number : {-2741L, -600L}) {
        auto script = this->runner->make(this->runner->failingSource(number));
        ASSERT_NE(script, nullptr);
        const auto outcome = script->executeAndReturnError();
        EXPECT_FALSE(outcome.result.has_value()) << number;
        ASSERT_TRUE(outcome.error.has_value()) << number;
        EXPECT_EQ(outcome.error->errorNumber, number);
        EXPECT_FALSE(outcome.error->message.empty()) << number;
        EXPECT_NE(outcome.error->description().find("NSAppleScriptErrorNumber = " + std::to_string(number) + ";"),
                  std::string::npos)
            << outcome.error->description();
    }
}

TYPED_TEST_P(ScriptRunnerContract, RunningAScriptAgainGivesTheSameOutcome) {
    this->runner->provideApplication("Finder");
    auto succeeding = this->runner->make("tell application \"Finder\" to return name");
    auto failing = this->runner->make(this->runner->failingSource(-2741));
    ASSERT_TRUE(succeeding && failing);
    for (int run = 0; run < 2; ++run) {
        const auto succeeded = succeeding->executeAndReturnError();
        const auto failed = failing->executeAndReturnError();
        ASSERT_TRUE(succeeded.result.has_value()) << run;
        EXPECT_EQ(succeeded.result->stringValue(), "Finder") << run;
        ASSERT_TRUE(failed.error.has_value()) << run;
        EXPECT_EQ(failed.error->errorNumber, -2741) << run;
    }
}

REGISTER_TYPED_TEST_SUITE_P(ScriptRunnerContract, MakesAScriptObjectForAnyTextKeepingItsSource,
                            TheNameProbeReturnsTheNameAsAString, AFailureHasItsNumberAMessageAndNoResult,
                            RunningAScriptAgainGivesTheSameOutcome);

}  // namespace lanterra::testsupport
