#pragma once

// What every implementation of platform::LoginItemService must do.
//
// An implementation's traits type provides:
//   class Subject {
//   public:
//       platform::LoginItemService& service();
//       void refuseChanges();  // the system refuses every change from now on
//   };
//   static std::unique_ptr<Subject> make();  // a system where nothing is registered
// and the test program instantiates the suite with it:
//   INSTANTIATE_TYPED_TEST_SUITE_P(Name, LoginItemServiceContract, Traits);

#include <gtest/gtest.h>

#include "platform/services/LoginItemService.h"

namespace lanterra::testsupport {

template <class Traits>
class LoginItemServiceContract : public ::testing::Test {};

TYPED_TEST_SUITE_P(LoginItemServiceContract);

TYPED_TEST_P(LoginItemServiceContract, RegisteringAndUnregisteringShowInTheStatus) {
    auto subject = TypeParam::make();
    platform::LoginItemService& service = subject->service();
    EXPECT_EQ(service.status(), platform::LoginItemStatus::notRegistered);

    EXPECT_EQ(service.registerItem(), std::nullopt);
    EXPECT_EQ(service.status(), platform::LoginItemStatus::enabled);
    EXPECT_EQ(service.registerItem(), std::nullopt);
    EXPECT_EQ(service.status(), platform::LoginItemStatus::enabled);

    EXPECT_EQ(service.unregisterItem(), std::nullopt);
    EXPECT_EQ(service.status(), platform::LoginItemStatus::notRegistered);
}

TYPED_TEST_P(LoginItemServiceContract, UnregisteringWhatIsNotRegisteredSucceeds) {
    auto subject = TypeParam::make();
    EXPECT_EQ(subject->service().unregisterItem(), std::nullopt);
    EXPECT_EQ(subject->service().status(), platform::LoginItemStatus::notRegistered);
}

TYPED_TEST_P(LoginItemServiceContract, ARefusedRegistrationSaysWhyAndChangesNothing) {
    auto subject = TypeParam::make();
    subject->refuseChanges();
    const auto error = subject->service().registerItem();
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->localizedDescription.empty());
    EXPECT_EQ(subject->service().status(), platform::LoginItemStatus::notRegistered);
}

REGISTER_TYPED_TEST_SUITE_P(LoginItemServiceContract, RegisteringAndUnregisteringShowInTheStatus,
                            UnregisteringWhatIsNotRegisteredSucceeds, ARefusedRegistrationSaysWhyAndChangesNothing);

}  // namespace lanterra::testsupport
