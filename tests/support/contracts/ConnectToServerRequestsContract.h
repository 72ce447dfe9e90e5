#pragma once

// What every implementation of platform::ConnectToServerRequests must do:
// the address the user connects to in the Connect to Server dialog goes to
// the program's handler, with what was typed into it, and only there; the
// handler's answer reaches the dialog; without a handler the dialog has the
// workspace mount the share itself.
//
// An implementation's traits type provides:
//   class Subject {
//   public:
//       platform::ConnectToServerRequests& requests();
//       // The user types `typed` into the dialog and clicks Connect.
//       void connect(const std::string& typed);
//       // The mounts the dialog had made without the program, by their
//       // share URLs.
//       std::vector<std::string> mountedWithoutTheProgram();
//       // The connects the dialog was told had mounted.
//       size_t connectsToldMounted();
//       // Lets what was told be delivered; answers `condition`.
//       bool deliverUntil(const std::function<bool()>& condition);
//   };
//   static std::unique_ptr<Subject> make();
// and the test program instantiates the suite with it:
//   INSTANTIATE_TYPED_TEST_SUITE_P(Name, ConnectToServerRequestsContract, Traits);

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/ConnectToServerRequests.h"

namespace lanterra::testsupport {

template <class Traits>
class ConnectToServerRequestsContract : public ::testing::Test {};

TYPED_TEST_SUITE_P(ConnectToServerRequestsContract);

TYPED_TEST_P(ConnectToServerRequestsContract, TheHandlerGetsTheTypedAddressWithItsCredentialsAndItsAnswerIsHeard) {
    auto subject = TypeParam::make();
    std::vector<platform::ServerAddress> handed;
    platform::ShareMounting::MountCompletion completion;
    subject->requests().setHandler(
        [&](const platform::ServerAddress& address, platform::ShareMounting::MountCompletion whenEnded) {
            handed.push_back(address);
            completion = std::move(whenEnded);
        });

    subject->connect("smb://alice:Tr0ub4dor@nas/Public");
    ASSERT_TRUE(subject->deliverUntil([&] { return !handed.empty(); }));
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].shareUrl().string(), "smb://nas/Public");
    EXPECT_EQ(handed[0].user(), "alice");
    EXPECT_EQ(handed[0].password(), "Tr0ub4dor");
    EXPECT_TRUE(subject->mountedWithoutTheProgram().empty()) << "mounted a second time, past the handler";

    EXPECT_EQ(subject->connectsToldMounted(), 0u);
    ASSERT_TRUE(completion);
    completion(platform::MountOutcome::mounted, std::nullopt);
    EXPECT_TRUE(subject->deliverUntil([&] { return subject->connectsToldMounted() == 1; }));
}

TYPED_TEST_P(ConnectToServerRequestsContract, AFailedMountIsNotToldAsMounted) {
    auto subject = TypeParam::make();
    std::vector<platform::ShareMounting::MountCompletion> completions;
    subject->requests().setHandler(
        [&](const platform::ServerAddress&, platform::ShareMounting::MountCompletion whenEnded) {
            completions.push_back(std::move(whenEnded));
        });
    subject->connect("smb://nas/Public");
    ASSERT_TRUE(subject->deliverUntil([&] { return !completions.empty(); }));
    completions[0](platform::MountOutcome::failed, std::nullopt);
    subject->deliverUntil([] { return false; });
    EXPECT_EQ(subject->connectsToldMounted(), 0u);
}

TYPED_TEST_P(ConnectToServerRequestsContract, WithoutAHandlerTheDialogMountsTheShareItself) {
    auto subject = TypeParam::make();
    subject->connect("smb://nas/Public");
    EXPECT_TRUE(subject->deliverUntil([&] { return !subject->mountedWithoutTheProgram().empty(); }));
    EXPECT_EQ(subject->mountedWithoutTheProgram(), std::vector<std::string>{"smb://nas/Public"});
}

REGISTER_TYPED_TEST_SUITE_P(ConnectToServerRequestsContract,
                            TheHandlerGetsTheTypedAddressWithItsCredentialsAndItsAnswerIsHeard,
                            AFailedMountIsNotToldAsMounted, WithoutAHandlerTheDialogMountsTheShareItself);

}  // namespace lanterra::testsupport
