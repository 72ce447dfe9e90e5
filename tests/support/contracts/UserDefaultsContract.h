#pragma once

// What every implementation of platform::UserDefaults promises, as typed
// tests. A test program instantiates them with a harness of its
// implementation:
//   platform::UserDefaults& defaults();
//   // A new reader of the same store, as a later launch of the program
//   // would open it (the same object where the store is that object).
//   platform::UserDefaults& reopened();

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/UserDefaults.h"

namespace lanterra::testsupport {

template <class Harness>
class UserDefaultsContract : public ::testing::Test {
protected:
    Harness harness;
};

TYPED_TEST_SUITE_P(UserDefaultsContract);

TYPED_TEST_P(UserDefaultsContract, EveryKindOfValueReadsBackWithItsTypeAndOrder) {
    using platform::Array;
    using platform::Dictionary;
    using platform::Value;
    const Dictionary server = {{"address", Value("smb://nas/共有")}, {"favorite", Value(true)}, {"port", Value(445)}};
    const std::vector<std::pair<std::string, Value>> values = {
        {"flag", Value(true)},
        {"off", Value(false)},
        {"zero", Value(0)},
        {"count", Value(std::int64_t{-9007199254740993})},
        {"wholeReal", Value(2.0)},
        {"real", Value(0.1)},
        {"text", Value("日本語 \"quoted\" \\ and\nnewline")},
        {"empty", Value("")},
        {"list", Value(Array{Value(3), Value("b"), Value(1.5), Value(false), Value(Array{}), Value(server), Value("a")})},
        {"record", Value(server)},
    };
    for (const auto& [key, value] : values) this->harness.defaults().setObject(key, value);

    auto& reader = this->harness.reopened();
    for (const auto& [key, value] : values) {
        const auto stored = reader.object(key);
        ASSERT_TRUE(stored) << key;
        EXPECT_EQ(*stored, value) << key;
        EXPECT_EQ(stored->storage().index(), value.storage().index()) << key;
    }
}

TYPED_TEST_P(UserDefaultsContract, TheLastValueSetIsWhatEveryReaderSeesAndKeysAreExact) {
    using platform::Value;
    auto& defaults = this->harness.defaults();
    EXPECT_FALSE(defaults.object("AutoConnectServersV3"));
    defaults.setObject("AutoConnectServersV3", Value("first"));
    defaults.setObject("AutoConnectServersV3", Value(platform::Array{}));
    defaults.setBool("ConnectPermissionsAllGranted", true);

    auto& reader = this->harness.reopened();
    EXPECT_EQ(reader.object("AutoConnectServersV3"), Value(platform::Array{}));
    EXPECT_TRUE(reader.boolean("ConnectPermissionsAllGranted"));
    EXPECT_FALSE(reader.object("autoconnectserversv3"));
    EXPECT_FALSE(reader.object("AutoConnectServersV3 "));
    EXPECT_FALSE(reader.object("neverSet"));
}

REGISTER_TYPED_TEST_SUITE_P(UserDefaultsContract, EveryKindOfValueReadsBackWithItsTypeAndOrder,
                            TheLastValueSetIsWhatEveryReaderSeesAndKeysAreExact);

}  // namespace lanterra::testsupport
