#pragma once

// What every implementation of platform::ProcessInfo promises, as typed
// tests. A test program instantiates them with a harness of its
// implementation:
//   platform::ProcessInfo& processInfo();
//   // Sets (or, given nothing, removes) a variable of this process's
//   // environment.
//   void setEnvironmentValue(const std::string& name, std::optional<std::string> value);

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/services/ProcessInfo.h"

namespace lanterra::testsupport {

template <class Harness>
class ProcessInfoContract : public ::testing::Test {
protected:
    Harness harness;
};

TYPED_TEST_SUITE_P(ProcessInfoContract);

TYPED_TEST_P(ProcessInfoContract, NamesThisProcessAndASystemVersion) {
    auto& info = this->harness.processInfo();
    EXPECT_GT(info.processIdentifier(), 0);
    EXPECT_EQ(info.processIdentifier(), info.processIdentifier());
    const auto version = info.operatingSystemVersion();
    EXPECT_GT(version.majorVersion, 0);
    EXPECT_GE(version.minorVersion, 0);
    EXPECT_GE(version.patchVersion, 0);
}

// The move offer looks for "APP_SANDBOX_CONTAINER_ID": present, even empty,
// is not the same as absent.
TYPED_TEST_P(ProcessInfoContract, ReadsTheEnvironmentAsItIsNow) {
    auto& info = this->harness.processInfo();
    const std::string name = "LANTERRA_CONTRACT_VARIABLE";
    EXPECT_EQ(info.environmentValue(name), std::nullopt);
    this->harness.setEnvironmentValue(name, "a value with spaces, ünïcode");
    EXPECT_EQ(info.environmentValue(name), "a value with spaces, ünïcode");
    this->harness.setEnvironmentValue(name, "");
    EXPECT_EQ(info.environmentValue(name), "");
    this->harness.setEnvironmentValue(name, std::nullopt);
    EXPECT_EQ(info.environmentValue(name), std::nullopt);
}

REGISTER_TYPED_TEST_SUITE_P(ProcessInfoContract, NamesThisProcessAndASystemVersion, ReadsTheEnvironmentAsItIsNow);

}  // namespace lanterra::testsupport
