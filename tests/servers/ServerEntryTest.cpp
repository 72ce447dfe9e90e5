#include "servers/ServerEntry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace lanterra {
namespace {

using platform::Dictionary;
using platform::Value;

ServerEntry entry(std::string address) { return ServerEntry{std::move(address), "", true, true}; }

struct DisplayNameCase {
    std::string address;
    std::string expected;
};

TEST(ServerEntryDisplayName, ShowsShareNameAndHost) {
    const std::vector<DisplayNameCase> cases = {
        {"afp://192.168.1.10/ShareName", "ShareName  (192.168.1.10)"},
        {"smb://nas", "  (nas)"},                         // no path: empty share name
        {"smb://nas/Share/", "Share  (nas)"},             // trailing slash ignored
        {"smb://user@nas/Share", "Share  (nas)"},         // user name not shown
        {"smb://user:secret@nas/Share", "Share  (nas)"},  // nor a password in the address
        {"smb://nas/My%20Share", "My Share  (nas)"},      // percent-escapes decoded
        {"smb://nas/Dept/Projects", "Projects  (nas)"},   // last segment only
        {"smb://nas/", "/  (nas)"},                       // the path "/" is its own last component
        {"nas", "nas  (nas)"},                            // no host: the address stands in
        {"", ""},                                         // not a URL: the address unchanged
    };
    for (const auto& c : cases) {
        EXPECT_EQ(entry(c.address).displayName(), c.expected) << "address: \"" << c.address << "\"";
    }
}

TEST(ServerEntryDictionary, WritesAllFourKeysWithTheirTypes) {
    const ServerEntry server{"smb://nas/Share", "alice", false, true};
    const Dictionary expected = {
        {"address", Value("smb://nas/Share")},
        {"username", Value("alice")},
        {"favorite", Value(false)},
        {"autoConnect", Value(true)},
    };
    EXPECT_EQ(server.toDictionary(), expected);

    // Empty fields are still written, not left out.
    const Dictionary empty = ServerEntry{"", "", true, false}.toDictionary();
    ASSERT_EQ(empty.size(), 4u);
    EXPECT_EQ(empty.at("address"), Value(""));
    EXPECT_EQ(empty.at("username"), Value(""));
    EXPECT_EQ(empty.at("autoConnect"), Value(false));
}

struct FromDictionaryCase {
    std::string name;
    Dictionary stored;
    std::optional<ServerEntry> expected;
};

TEST(ServerEntryDictionary, ReadsStoredRecordsByTheFormatRules) {
    const std::vector<FromDictionaryCase> cases = {
        {"complete record",
         {{"address", Value("afp://h/S")}, {"username", Value("bob")}, {"favorite", Value(false)},
          {"autoConnect", Value(false)}},
         ServerEntry{"afp://h/S", "bob", false, false}},
        {"address only", {{"address", Value("smb://nas/Share")}}, ServerEntry{"smb://nas/Share", "", true, true}},
        {"empty address is still an address", {{"address", Value("")}}, ServerEntry{"", "", true, true}},
        {"no address", {{"username", Value("bob")}, {"favorite", Value(false)}}, std::nullopt},
        {"numeric address", {{"address", Value(42)}, {"username", Value("bob")}}, std::nullopt},
        {"boolean address", {{"address", Value(true)}}, std::nullopt},
        {"numeric user name", {{"address", Value("smb://a")}, {"username", Value(7)}},
         ServerEntry{"smb://a", "", true, true}},
        {"flag holding a string",
         {{"address", Value("smb://a")}, {"favorite", Value("NO")}, {"autoConnect", Value("false")}},
         ServerEntry{"smb://a", "", true, true}},
        {"flag holding a number is not a boolean",
         {{"address", Value("smb://a")}, {"favorite", Value(0)}, {"autoConnect", Value(0.0)}},
         ServerEntry{"smb://a", "", true, true}},
        {"only one flag false",
         {{"address", Value("smb://a")}, {"favorite", Value(true)}, {"autoConnect", Value(false)}},
         ServerEntry{"smb://a", "", true, false}},
        {"other keys ignored",
         {{"address", Value("smb://a")}, {"password", Value("hunter2")}, {"extra", Value(Dictionary{})}},
         ServerEntry{"smb://a", "", true, true}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ServerEntry::fromDictionary(c.stored), c.expected) << c.name;
    }
}

TEST(ServerEntryDictionary, RoundTripsEveryFlagCombination) {
    for (bool favorite : {false, true}) {
        for (bool autoConnect : {false, true}) {
            const ServerEntry server{"smb://ファイル/共有", "ユーザー", favorite, autoConnect};
            EXPECT_EQ(ServerEntry::fromDictionary(server.toDictionary()), server);
        }
    }
}

}  // namespace
}  // namespace lanterra
