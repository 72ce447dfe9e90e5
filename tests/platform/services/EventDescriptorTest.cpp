#include "platform/services/ScriptRunner.h"

#include <gtest/gtest.h>

#include <string>

namespace lanterra::platform {
namespace {

TEST(EventDescriptorTest, ListItemsAreNumberedFromOne) {
    const auto names = EventDescriptor::list(
        {EventDescriptor::string("Dropbox"), EventDescriptor::string("Lanterra"), EventDescriptor::string("Music")});
    auto list = names.coerceToList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->numberOfItems(), 3);
    EXPECT_EQ(list->descriptorAtIndex(1)->stringValue(), "Dropbox");
    EXPECT_EQ(list->descriptorAtIndex(3)->stringValue(), "Music");
    for (int outside : {0, 4, -1}) EXPECT_FALSE(list->descriptorAtIndex(outside)) << outside;
    EXPECT_EQ(list->stringValue(), std::nullopt);
}

TEST(EventDescriptorTest, SingleValueCoercesToAListOfOne) {
    const auto single = EventDescriptor::string("Lanterra");
    EXPECT_EQ(single.stringValue(), "Lanterra");
    EXPECT_EQ(single.numberOfItems(), 0);
    EXPECT_FALSE(single.descriptorAtIndex(1));

    auto list = single.coerceToList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->numberOfItems(), 1);
    EXPECT_EQ(list->descriptorAtIndex(1)->stringValue(), "Lanterra");
}

TEST(EventDescriptorTest, NullDescriptorHasNoListAndNoString) {
    const auto null = EventDescriptor::null();
    EXPECT_FALSE(null.coerceToList());
    EXPECT_EQ(null.numberOfItems(), 0);
    EXPECT_EQ(null.stringValue(), std::nullopt);

    const auto empty = EventDescriptor::list({});
    ASSERT_TRUE(empty.coerceToList());
    EXPECT_EQ(empty.coerceToList()->numberOfItems(), 0);
    EXPECT_FALSE(empty.descriptorAtIndex(1));
}

TEST(EventDescriptorTest, ListsNest) {
    const auto nested = EventDescriptor::list({EventDescriptor::list({EventDescriptor::string("inner")})});
    auto first = nested.descriptorAtIndex(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->stringValue(), std::nullopt);
    EXPECT_EQ(first->descriptorAtIndex(1)->stringValue(), "inner");
}

TEST(ScriptErrorInfoTest, DescriptionNamesNumberAndMessageOnOneLine) {
    struct Case {
        ScriptErrorInfo info;
        const char* description;
    };
    const Case cases[] = {
        {{ScriptErrorInfo::notPermitted, "Not authorized to send Apple events to Finder."},
         "{NSAppleScriptErrorMessage = \"Not authorized to send Apple events to Finder.\"; "
         "NSAppleScriptErrorNumber = -1743;}"},
        {{ScriptErrorInfo::userCancelled, ""}, "{NSAppleScriptErrorNumber = -128;}"},
        {{std::nullopt, "Can\xE2\x80\x99t get \"x\\y\""}, "{NSAppleScriptErrorMessage = \"Can\xE2\x80\x99t get \\\"x\\\\y\\\"\";}"},
        {{std::nullopt, ""}, "{}"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.info.description(), c.description);
}

}  // namespace
}  // namespace lanterra::platform
