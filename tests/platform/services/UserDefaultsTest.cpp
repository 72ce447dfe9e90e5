#include "platform/services/UserDefaults.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace lanterra::platform {
namespace {

// The smallest store: a map.
class MapDefaults : public UserDefaults {
public:
    std::optional<Value> object(const std::string& key) const override {
        auto found = values.find(key);
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    void setObject(const std::string& key, Value value) override { values.insert_or_assign(key, std::move(value)); }

    std::map<std::string, Value> values;
};

TEST(UserDefaultsTest, BooleanReadsFlagsNumbersAndWords) {
    struct Case {
        Value stored;
        bool expected;
    };
    const Case cases[] = {
        {true, true},        {false, false},      {1, true},          {0, false},
        {std::int64_t{-2}, true}, {0.5, true},    {0.0, false},       {"YES", true},
        {"yes", true},       {"True", true},      {"1", true},        {"NO", false},
        {"0", false},        {"", false},         {"on", false},      {Array{Value(true)}, false},
        {Dictionary{{"k", Value(true)}}, false},
    };
    MapDefaults defaults;
    EXPECT_FALSE(defaults.boolean("flag"));
    for (const auto& c : cases) {
        defaults.setObject("flag", c.stored);
        EXPECT_EQ(defaults.boolean("flag"), c.expected) << c.stored.storage().index();
    }
    defaults.setBool("flag", true);
    EXPECT_EQ(defaults.object("flag"), Value(true));
}

TEST(UserDefaultsTest, TypedReadersAnswerOnlyForTheirType) {
    MapDefaults defaults;
    const Array servers{Value(Dictionary{{"address", Value("smb://nas/Share")}})};
    defaults.setObject("list", servers);
    defaults.setObject("name", "Lanterra");

    EXPECT_EQ(defaults.array("list"), servers);
    EXPECT_EQ(defaults.array("name"), std::nullopt);
    EXPECT_EQ(defaults.array("missing"), std::nullopt);
    EXPECT_EQ(defaults.string("name"), "Lanterra");
    EXPECT_EQ(defaults.string("list"), std::nullopt);
    EXPECT_EQ(defaults.string("missing"), std::nullopt);
}

}  // namespace
}  // namespace lanterra::platform
