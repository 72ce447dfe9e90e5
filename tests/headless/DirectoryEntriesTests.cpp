// The in-memory file manager's compact listing: the contract over a real
// directory, and the virtual tree's names and unreadable entries.

#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"
#include "support/contracts/DirectoryEntriesContract.h"

namespace lanterra::headless {

using namespace lanterra::platform;

struct HeadlessFileManagerHarness {
    HeadlessPlatform platform;
    platform::FileManager& fileManager() { return platform.fileManager(); }
    void useDirectory(const std::string& path) { platform.files().useRealDirectory(path); }
};

}  // namespace lanterra::headless

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, DirectoryEntriesContract, headless::HeadlessFileManagerHarness);
}  // namespace lanterra::testsupport

namespace lanterra::headless {
namespace {

TEST(HeadlessDirectoryEntries, ReportsTheVirtualTreesNamesAndUnreadableEntriesAndCountsTheListing) {
    HeadlessPlatform platform;
    platform.files().addFile({"/data/shown", false, std::string("Localized"), std::string("Plain")});
    platform.files().addFile({"/data/broken", true, {}, {}, Error{"NSCocoaErrorDomain", 257, "no", {}}});
    platform.files().addFile({"/data/bare", false, {}, {}, {}, false, false});
    platform.files().addFile({"/data/.hidden", false});

    auto entries = platform.fileManager().entriesOfDirectory(Url::fileUrl("/data", true),
                                                             DirectoryEnumerationOptions::skipsHiddenFiles);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ(entries->fileName(0), "shown");
    EXPECT_EQ(entries->localizedName(0), "Localized");
    EXPECT_EQ(entries->name(0), "Plain");
    EXPECT_EQ(entries->fileName(1), "broken");
    EXPECT_FALSE(entries->valuesRead(1));
    EXPECT_FALSE(entries->isDirectory(1));
    EXPECT_EQ(entries->fileName(2), "bare");
    EXPECT_TRUE(entries->valuesRead(2));
    EXPECT_EQ(entries->localizedName(2), std::nullopt);
    EXPECT_EQ(entries->name(2), std::nullopt);
    EXPECT_EQ(platform.files().listingCount("/data"), 1);
}

}  // namespace
}  // namespace lanterra::headless
