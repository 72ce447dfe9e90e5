#include "servers/ServerStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"

namespace lanterra {
namespace {

using platform::Array;
using platform::Dictionary;
using platform::Value;

Value record(const std::string& address) { return Value(Dictionary{{"address", Value(address)}}); }

struct LoadCase {
    std::string name;
    std::optional<Value> stored;
    std::vector<ServerEntry> expected;
};

TEST(ServerStoreLoad, ReadsTheStoredListByTheFormatRules) {
    const Value full(Dictionary{{"address", Value("afp://h/A")},
                                {"username", Value("ann")},
                                {"favorite", Value(false)},
                                {"autoConnect", Value(false)}});
    const std::vector<LoadCase> cases = {
        {"nothing stored", std::nullopt, {}},
        {"a string instead of an array", Value("smb://nas/Share"), {}},
        {"a single record instead of an array", record("smb://nas/Share"), {}},
        {"an empty array", Value(Array{}), {}},
        {"one plain string among valid records",
         Value(Array{full, Value("smb://nas/Share"), record("smb://b")}),
         {}},
        {"one nested array among valid records", Value(Array{record("smb://a"), Value(Array{})}), {}},
        {"address-only record", Value(Array{record("smb://nas/Share")}), {{"smb://nas/Share", "", true, true}}},
        {"numeric address skipped, the rest in order",
         Value(Array{record("smb://first"), Value(Dictionary{{"address", Value(3)}}), full,
                     Value(Dictionary{{"username", Value("no address")}}), record("smb://last")}),
         {{"smb://first", "", true, true}, {"afp://h/A", "ann", false, false}, {"smb://last", "", true, true}}},
        {"favorite holding a string",
         Value(Array{Value(Dictionary{{"address", Value("smb://a")}, {"favorite", Value("no")},
                                      {"autoConnect", Value(false)}})}),
         {{"smb://a", "", true, false}}},
    };
    for (const auto& c : cases) {
        headless::HeadlessPlatform platform;
        if (c.stored) platform.standardUserDefaults().setObject(ServerStore::kServers, *c.stored);
        EXPECT_EQ(ServerStore::load(), c.expected) << c.name;
    }
}

TEST(ServerStoreLoad, LeavesASkippedRecordInTheStoredValue) {
    headless::HeadlessPlatform platform;
    auto& defaults = platform.standardUserDefaults();
    const Value stored(Array{Value(Dictionary{{"address", Value(3)}}), record("smb://a")});
    defaults.setObject(ServerStore::kServers, stored);

    ASSERT_EQ(ServerStore::load().size(), 1u);
    EXPECT_EQ(defaults.object(ServerStore::kServers), stored);
}

TEST(ServerStoreLoad, ReadsOnlyItsOwnKey) {
    headless::HeadlessPlatform platform;
    // An earlier key of the same shape is neither read nor migrated.
    platform.standardUserDefaults().setObject("AutoConnectServersV2", Value(Array{record("smb://old")}));
    EXPECT_TRUE(ServerStore::load().empty());
}

TEST(ServerStoreSave, RoundTripsInOrder) {
    headless::HeadlessPlatform platform;
    const std::vector<ServerEntry> servers = {
        {"smb://nas/Share", "alice", true, false},
        {"afp://192.168.1.10/ShareName", "", false, true},
        {"", "", false, false},
        {"smb://nas/Share", "bob", true, true},  // a duplicate address is kept
        {"smb://サーバー/共有", "ユーザー", true, true},
    };
    ServerStore::save(servers);
    EXPECT_EQ(ServerStore::load(), servers);
}

TEST(ServerStoreSave, StoresAnArrayOfFourKeyRecords) {
    headless::HeadlessPlatform platform;
    ServerStore::save({{"smb://b", "bob", false, true}, {"smb://a", "", true, false}});

    const Value expected(Array{
        Value(Dictionary{{"address", Value("smb://b")}, {"username", Value("bob")},
                         {"favorite", Value(false)}, {"autoConnect", Value(true)}}),
        Value(Dictionary{{"address", Value("smb://a")}, {"username", Value("")},
                         {"favorite", Value(true)}, {"autoConnect", Value(false)}}),
    });
    EXPECT_EQ(platform.standardUserDefaults().object(ServerStore::kServers), expected);
}

TEST(ServerStoreSave, ReplacesTheWholeList) {
    headless::HeadlessPlatform platform;
    ServerStore::save({{"smb://a", "", true, true}, {"smb://b", "", true, true}});
    ServerStore::save({{"smb://c", "carol", false, false}});
    EXPECT_EQ(ServerStore::load(), (std::vector<ServerEntry>{{"smb://c", "carol", false, false}}));
}

TEST(ServerStoreSave, StoresAnEmptyListAsAnEmptyArray) {
    headless::HeadlessPlatform platform;
    ServerStore::save({{"smb://a", "", true, true}});
    ServerStore::save({});

    EXPECT_EQ(platform.standardUserDefaults().object(ServerStore::kServers), Value(Array{}));
    EXPECT_TRUE(ServerStore::load().empty());
}

}  // namespace
}  // namespace lanterra
