#include "servers/KeychainHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/OverridingPlatform.h"

namespace lanterra {
namespace {

using KeychainHelper::deletePassword;
using KeychainHelper::kKeychainService;
using KeychainHelper::loadPassword;
using KeychainHelper::savePassword;
namespace Status = platform::KeychainStatus;

const std::string kAddress = "smb://nas/Share";

TEST(KeychainHelper, StoresTheUtf8BytesUnderTheServiceAndAddress) {
    headless::HeadlessPlatform platform;
    savePassword("pässwörd", kAddress);

    const auto lookup = platform.keychain().copyMatching(kKeychainService, kAddress);
    EXPECT_EQ(lookup.status, Status::success);
    EXPECT_EQ(lookup.data, std::optional<std::string>("p\xC3\xA4ssw\xC3\xB6rd"));
    EXPECT_EQ(platform.keychain().itemCount(), 1u);
}

TEST(KeychainHelper, SavingTwiceKeepsOneItemWithTheSecondPassword) {
    headless::HeadlessPlatform platform;
    savePassword("first", kAddress);
    savePassword("second", kAddress);

    EXPECT_EQ(platform.keychain().itemCount(), 1u);
    EXPECT_EQ(loadPassword(kAddress), std::optional<std::string>("second"));
    // Replaced in place: the item is never removed on the way.
    EXPECT_TRUE(platform.record().details("keychain.delete").empty());
}

TEST(KeychainHelper, RoundTripsPasswords) {
    headless::HeadlessPlatform platform;
    const std::vector<std::string> passwords = {
        "hunter2",
        "パスワード秘密",             // Japanese
        "\xF0\x9F\x94\x91 key",       // outside the Basic Multilingual Plane
        "a'b\"c\\d e%20f@g:h/i",      // characters that mean something in URLs and shells
        "",                           // an empty password is a password
    };
    for (const auto& password : passwords) {
        savePassword(password, kAddress);
        EXPECT_EQ(loadPassword(kAddress), std::optional<std::string>(password)) << password;
    }
}

TEST(KeychainHelper, AbsentItemLoadsAsNothingAndDeletesWithoutEffect) {
    headless::HeadlessPlatform platform;
    savePassword("kept", "smb://other/Share");

    EXPECT_EQ(loadPassword(kAddress), std::nullopt);
    deletePassword(kAddress);

    EXPECT_EQ(platform.keychain().itemCount(), 1u);
    EXPECT_EQ(loadPassword("smb://other/Share"), std::optional<std::string>("kept"));
}

TEST(KeychainHelper, DeleteRemovesOnlyThatAddress) {
    headless::HeadlessPlatform platform;
    savePassword("one", "smb://nas/One");
    savePassword("two", "smb://nas/Two");

    deletePassword("smb://nas/One");

    EXPECT_EQ(loadPassword("smb://nas/One"), std::nullopt);
    EXPECT_EQ(loadPassword("smb://nas/Two"), std::optional<std::string>("two"));
    EXPECT_EQ(platform.keychain().itemCount(), 1u);
}

TEST(KeychainHelper, KeysItemsByTheAddressStringExactly) {
    headless::HeadlessPlatform platform;
    savePassword("without", "smb://nas/Share");
    savePassword("with", "smb://nas/Share/");

    EXPECT_EQ(platform.keychain().itemCount(), 2u);
    EXPECT_EQ(loadPassword("smb://nas/Share"), std::optional<std::string>("without"));
    EXPECT_EQ(loadPassword("smb://nas/Share/"), std::optional<std::string>("with"));

    deletePassword("smb://nas/Share/");
    EXPECT_EQ(loadPassword("smb://nas/Share"), std::optional<std::string>("without"));
}

TEST(KeychainHelper, LeavesOtherServicesWithTheSameAccountAlone) {
    headless::HeadlessPlatform platform;
    auto& keychain = platform.keychain();
    ASSERT_EQ(keychain.add("com.example.other", kAddress, "theirs"), Status::success);

    // Not read when this service has no item for the account...
    EXPECT_EQ(loadPassword(kAddress), std::nullopt);
    // ...not replaced by a save...
    savePassword("ours", kAddress);
    EXPECT_EQ(loadPassword(kAddress), std::optional<std::string>("ours"));
    // ...and not removed by a delete.
    deletePassword(kAddress);
    EXPECT_EQ(loadPassword(kAddress), std::nullopt);

    const auto theirs = keychain.copyMatching("com.example.other", kAddress);
    EXPECT_EQ(theirs.status, Status::success);
    EXPECT_EQ(theirs.data, std::optional<std::string>("theirs"));
}

TEST(KeychainHelper, StoredBytesThatAreNotUtf8LoadAsNothing) {
    headless::HeadlessPlatform platform;
    const std::vector<std::string> invalid = {
        "\xFF\xFE",            // bytes that never occur in UTF-8
        "abc\xC3",             // a truncated sequence
        "\xC0\xAF",            // an overlong encoding of "/"
        "\xED\xA0\x80",        // an encoded surrogate
    };
    for (const auto& bytes : invalid) {
        platform.keychain().remove(kKeychainService, kAddress);
        ASSERT_EQ(platform.keychain().add(kKeychainService, kAddress, bytes), Status::success);
        EXPECT_EQ(loadPassword(kAddress), std::nullopt);
    }
}

TEST(KeychainHelper, ReadsNothingWhileTheStoreRefusesAccess) {
    headless::HeadlessPlatform platform;
    savePassword("secret", kAddress);

    platform.keychain().setFailure(Status::interactionNotAllowed);
    EXPECT_EQ(loadPassword(kAddress), std::nullopt);

    platform.keychain().setFailure(std::nullopt);
    EXPECT_EQ(loadPassword(kAddress), std::optional<std::string>("secret"));
}

// A save the store refuses must not cost the password stored before it.
struct FailedWriteCase {
    std::string name;
    bool wholeStoreFails;  // setKeychainFailure instead of failNextKeychainWrite
    std::int32_t status;
};

TEST(KeychainHelper, FailedSaveKeepsTheEarlierPassword) {
    const std::vector<FailedWriteCase> cases = {
        {"next write refused", false, Status::interactionNotAllowed},
        {"next write: store unavailable", false, Status::notAvailable},
        {"next write: generic failure", false, -34018},
        {"whole store refusing", true, Status::interactionNotAllowed},
        {"whole store unavailable", true, Status::notAvailable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        headless::HeadlessPlatform platform;
        savePassword("earlier", kAddress);

        if (c.wholeStoreFails) {
            platform.keychain().setFailure(c.status);
        } else {
            platform.keychain().failNextWrite(c.status);
        }
        EXPECT_EQ(savePassword("later", kAddress), c.status);
        platform.keychain().setFailure(std::nullopt);

        EXPECT_EQ(loadPassword(kAddress), std::optional<std::string>("earlier"));
        EXPECT_EQ(platform.keychain().itemCount(), 1u);

        // Once the store accepts writes again, a save goes through.
        EXPECT_EQ(savePassword("latest", kAddress), Status::success);
        EXPECT_EQ(loadPassword(kAddress), std::optional<std::string>("latest"));
    }
}

TEST(KeychainHelper, FailedFirstSaveStoresNothing) {
    headless::HeadlessPlatform platform;
    platform.keychain().failNextWrite(Status::interactionNotAllowed);
    savePassword("never stored", kAddress);

    EXPECT_EQ(loadPassword(kAddress), std::nullopt);
    EXPECT_EQ(platform.keychain().itemCount(), 0u);
}

TEST(KeychainHelper, ThePasswordAppearsInNothingRecorded) {
    headless::HeadlessPlatform platform;
    const std::string password = "do-not-record-me";
    savePassword(password, kAddress);
    platform.keychain().failNextWrite(Status::interactionNotAllowed);
    savePassword(password, kAddress);
    loadPassword(kAddress);
    deletePassword(kAddress);

    ASSERT_FALSE(platform.record().events().empty());
    for (const auto& event : platform.record().events()) {
        EXPECT_EQ(event.detail.find(password), std::string::npos) << event.kind << ": " << event.detail;
    }
}

// A keychain in which another writer creates the item between our update and
// our add, as can happen when two processes share the user's store.
class RacingKeychain final : public platform::Keychain {
public:
    std::int32_t add(const std::string& service, const std::string& account, const std::string&) override {
        calls.push_back("add");
        // The other writer gets there first.
        items[std::make_pair(service, account)] = "written by someone else";
        return Status::duplicateItem;
    }
    std::int32_t update(const std::string& service, const std::string& account, const std::string& data) override {
        calls.push_back("update");
        auto found = items.find(std::make_pair(service, account));
        if (found == items.end()) return Status::itemNotFound;
        found->second = data;
        return Status::success;
    }
    platform::KeychainLookup copyMatching(const std::string& service, const std::string& account) override {
        calls.push_back("copyMatching");
        auto found = items.find(std::make_pair(service, account));
        if (found == items.end()) return {};
        return {Status::success, found->second};
    }
    std::int32_t remove(const std::string& service, const std::string& account) override {
        calls.push_back("remove");
        return items.erase(std::make_pair(service, account)) ? Status::success : Status::itemNotFound;
    }

    std::map<std::pair<std::string, std::string>, std::string> items;
    std::vector<std::string> calls;
};

TEST(KeychainHelper, SaveRacingAnotherWriterStillStoresItsPassword) {
    headless::HeadlessPlatform base;
    RacingKeychain keychain;
    headless::OverridingPlatform platform(base);
    platform.keychainOverride = &keychain;

    savePassword("mine", kAddress);

    EXPECT_EQ(keychain.items.size(), 1u);
    EXPECT_EQ(keychain.items[std::make_pair(kKeychainService, kAddress)], "mine");
    // The item is never removed on the way: at no moment is it missing.
    EXPECT_EQ(std::count(keychain.calls.begin(), keychain.calls.end(), "remove"), 0);
}

}  // namespace
}  // namespace lanterra
