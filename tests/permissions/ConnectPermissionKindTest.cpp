// The permission kinds: their order and their texts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "permissions/ConnectPermissionKind.h"
#include "platform/headless/HeadlessPlatform.h"
#include "TestPaths.h"

namespace lanterra {
namespace {

using ::testing::ElementsAre;

TEST(ConnectPermissionKindTest, AllKindsInCheckingOrder) {
    EXPECT_THAT(allConnectPermissionKinds,
                ElementsAre(ConnectPermissionKind::accessibility, ConnectPermissionKind::finderAutomation,
                            ConnectPermissionKind::systemEventsAutomation));
}

TEST(ConnectPermissionKindTest, WithoutTextsEachKindShowsItsOwnKeysAndTheSharedButtonKey) {
    headless::HeadlessPlatform platform;
    std::vector<std::string> shown;
    for (auto kind : allConnectPermissionKinds) {
        shown.push_back(title(kind));
        shown.push_back(detail(kind));
        shown.push_back(requestButtonTitle(kind));
    }
    EXPECT_THAT(shown, ElementsAre("perm.accessibility.title", "perm.accessibility.detail", "perm.request_access",
                                   "perm.finder.title", "perm.finder.detail", "perm.request_access",
                                   "perm.system_events.title", "perm.system_events.detail",
                                   "perm.request_access"));
}

// Every text of the system access window, its rows and its kinds has a
// translation in each shipped table (a key without one would show as the
// key itself).
TEST(ConnectPermissionKindTest, ShippedTablesHaveEveryPermissionText) {
    const std::vector<std::string> keys = {
        "perm.window.title",        "perm.window.intro",         "perm.accessibility.title",
        "perm.accessibility.detail", "perm.finder.title",        "perm.finder.detail",
        "perm.system_events.title", "perm.system_events.detail", "perm.request_access",
        "perm.status.granted",      "perm.status.denied",        "perm.button.close"};
    for (const std::string language : {"en", "ja"}) {
        headless::HeadlessPlatform platform;
        platform.mainBundle().loadStringTable(std::string(LANTERRA_SOURCE_RESOURCES_DIR) + "/strings/" + language + ".strings");
        for (const auto& key : keys) {
            const std::string text = platform.mainBundle().localizedString(key);
            EXPECT_NE(text, key) << language << ": " << key;
            EXPECT_FALSE(text.empty()) << language << ": " << key;
            // The shipped tables are the Linux desktop's: nothing there
            // sends Command-K to the Finder or System Events.
            for (const char* untrue : {"Command-K", "macOS", "Finder", "System Events"})
                EXPECT_EQ(text.find(untrue), std::string::npos) << language << ": " << key << " names " << untrue;
        }
        EXPECT_NE(title(ConnectPermissionKind::finderAutomation), "perm.finder.title") << language;
    }
}

}  // namespace
}  // namespace lanterra
