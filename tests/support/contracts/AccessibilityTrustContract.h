#pragma once

// What every implementation of platform::AccessibilityTrust must do.
//
// An implementation's traits type provides:
//   static std::vector<bool> reachableTrust();  // the trust states it can be put in
//   class Subject { public: platform::AccessibilityTrust& trust(); };
//   static std::unique_ptr<Subject> make(bool trusted);
// and the test program instantiates the suite with it:
//   INSTANTIATE_TYPED_TEST_SUITE_P(Name, AccessibilityTrustContract, Traits);

#include <gtest/gtest.h>

#include "platform/services/AccessibilityTrust.h"

namespace lanterra::testsupport {

template <class Traits>
class AccessibilityTrustContract : public ::testing::Test {};

TYPED_TEST_SUITE_P(AccessibilityTrustContract);

TYPED_TEST_P(AccessibilityTrustContract, AnswersTheSameWithOrWithoutThePrompt) {
    for (const bool trusted : TypeParam::reachableTrust()) {
        auto subject = TypeParam::make(trusted);
        platform::AccessibilityTrust& trust = subject->trust();
        EXPECT_EQ(trust.isProcessTrusted(), trusted);
        EXPECT_EQ(trust.isProcessTrustedWithOptions(false), trusted);
        EXPECT_EQ(trust.isProcessTrustedWithOptions(true), trusted);
    }
}

// The prompt only leads the user to the setting: the trust changes when the
// user grants it there, never by the request itself.
TYPED_TEST_P(AccessibilityTrustContract, APromptRequestDoesNotChangeTheTrust) {
    for (const bool trusted : TypeParam::reachableTrust()) {
        auto subject = TypeParam::make(trusted);
        platform::AccessibilityTrust& trust = subject->trust();
        (void)trust.isProcessTrustedWithOptions(true);
        (void)trust.isProcessTrustedWithOptions(true);
        EXPECT_EQ(trust.isProcessTrusted(), trusted);
    }
}

REGISTER_TYPED_TEST_SUITE_P(AccessibilityTrustContract, AnswersTheSameWithOrWithoutThePrompt,
                            APromptRequestDoesNotChangeTheTrust);

}  // namespace lanterra::testsupport
