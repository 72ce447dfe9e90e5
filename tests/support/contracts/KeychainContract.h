#pragma once

// What every implementation of platform::Keychain promises, as typed tests.
// A test program instantiates them with a harness of its implementation:
//   platform::Keychain& keychain();
//   // Why this implementation cannot be tested here (no store to reach);
//   // nothing when it can.
//   std::optional<std::string> unavailableReason();
// Each test uses services named after itself and removes its items
// afterwards, so tests never see each other's items, even in a store that
// outlives them.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/services/Keychain.h"

namespace lanterra::testsupport {

template <class Harness>
class KeychainContract : public ::testing::Test {
protected:
    void SetUp() override {
        if (const auto reason = harness.unavailableReason()) GTEST_SKIP() << *reason;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        service = std::string("com.lanterra.test.") + info->name();
        otherService = service + ".other";
    }
    void TearDown() override {
        for (const auto& [itemService, itemAccount] : used) harness.keychain().remove(itemService, itemAccount);
    }

    // The keychain, remembering the items a test touches for TearDown.
    platform::Keychain& keychainFor(const std::string& itemService, const std::string& itemAccount) {
        used.emplace(itemService, itemAccount);
        return harness.keychain();
    }
    std::int32_t add(const std::string& itemService, const std::string& itemAccount, const std::string& data) {
        return keychainFor(itemService, itemAccount).add(itemService, itemAccount, data);
    }
    std::int32_t update(const std::string& itemService, const std::string& itemAccount, const std::string& data) {
        return keychainFor(itemService, itemAccount).update(itemService, itemAccount, data);
    }
    platform::KeychainLookup find(const std::string& itemService, const std::string& itemAccount) {
        return keychainFor(itemService, itemAccount).copyMatching(itemService, itemAccount);
    }
    std::int32_t remove(const std::string& itemService, const std::string& itemAccount) {
        return keychainFor(itemService, itemAccount).remove(itemService, itemAccount);
    }

    Harness harness;
    std::string service;
    std::string otherService;
    const std::string account = "smb://nas/Share";
    std::set<std::pair<std::string, std::string>> used;
};

TYPED_TEST_SUITE_P(KeychainContract);

TYPED_TEST_P(KeychainContract, AddsFindsUpdatesAndRemovesAnItem) {
    namespace Status = platform::KeychainStatus;
    const auto& mine = this->service;
    const auto& share = this->account;
    EXPECT_EQ(this->find(mine, share).status, Status::itemNotFound);
    EXPECT_EQ(this->update(mine, share, "first"), Status::itemNotFound);
    EXPECT_EQ(this->find(mine, share).status, Status::itemNotFound) << "an update adds nothing";

    EXPECT_EQ(this->add(mine, share, "first"), Status::success);
    const auto found = this->find(mine, share);
    EXPECT_EQ(found.status, Status::success);
    EXPECT_EQ(found.data, "first");

    EXPECT_EQ(this->add(mine, share, "second"), Status::duplicateItem);
    EXPECT_EQ(this->find(mine, share).data, "first") << "a refused add changes nothing";

    EXPECT_EQ(this->update(mine, share, "second"), Status::success);
    EXPECT_EQ(this->find(mine, share).data, "second");

    EXPECT_EQ(this->remove(mine, share), Status::success);
    const auto gone = this->find(mine, share);
    EXPECT_EQ(gone.status, Status::itemNotFound);
    EXPECT_EQ(gone.data, std::nullopt);
    EXPECT_EQ(this->remove(mine, share), Status::itemNotFound);
}

TYPED_TEST_P(KeychainContract, SecretsComeBackByteForByte) {
    namespace Status = platform::KeychainStatus;
    const std::string secrets[] = {
        "パスワード（日本語）",
        "emoji 🔑 and spaces ",
        "quotes ' \" and \\ backslash",
        std::string("embedded\0nul", 12),
        "\xFF\xFE not UTF-8",
        "",
    };
    for (const auto& secret : secrets) {
        ASSERT_EQ(this->add(this->service, this->account, secret), Status::success) << secret;
        const auto found = this->find(this->service, this->account);
        EXPECT_EQ(found.status, Status::success);
        EXPECT_EQ(found.data, secret);
        ASSERT_EQ(this->remove(this->service, this->account), Status::success);
    }
}

TYPED_TEST_P(KeychainContract, ServicesSharingAnAccountAreKeptApart) {
    namespace Status = platform::KeychainStatus;
    const auto& share = this->account;
    ASSERT_EQ(this->add(this->service, share, "mine"), Status::success);
    ASSERT_EQ(this->add(this->otherService, share, "theirs"), Status::success);

    EXPECT_EQ(this->update(this->service, share, "mine, changed"), Status::success);
    EXPECT_EQ(this->find(this->otherService, share).data, "theirs");

    EXPECT_EQ(this->remove(this->service, share), Status::success);
    EXPECT_EQ(this->find(this->otherService, share).data, "theirs");
    EXPECT_EQ(this->find(this->service, share).status, Status::itemNotFound);
}

TYPED_TEST_P(KeychainContract, AccountsAreComparedAsExactStrings) {
    namespace Status = platform::KeychainStatus;
    const auto& mine = this->service;
    ASSERT_EQ(this->add(mine, "smb://nas/Share", "without slash"), Status::success);
    EXPECT_EQ(this->find(mine, "smb://nas/Share/").status, Status::itemNotFound);
    EXPECT_EQ(this->find(mine, "SMB://NAS/Share").status, Status::itemNotFound);
    ASSERT_EQ(this->add(mine, "smb://nas/Share/", "with slash"), Status::success);
    EXPECT_EQ(this->find(mine, "smb://nas/Share").data, "without slash");
    EXPECT_EQ(this->find(mine, "smb://nas/Share/").data, "with slash");
}

REGISTER_TYPED_TEST_SUITE_P(KeychainContract, AddsFindsUpdatesAndRemovesAnItem, SecretsComeBackByteForByte,
                            ServicesSharingAnAccountAreKeptApart, AccountsAreComparedAsExactStrings);

}  // namespace lanterra::testsupport
