// The Linux file manager's compact listing: the contract, and names that
// are not UTF-8.

#include <gtest/gtest.h>

#include "platform/desktop/services/files/LinuxFileManager.h"
#include "support/contracts/DirectoryEntriesContract.h"

namespace lanterra::desktop {

struct LinuxFileManagerHarness {
    LinuxFileManager manager;
    platform::FileManager& fileManager() { return manager; }
    void useDirectory(const std::string&) {}
};

}  // namespace lanterra::desktop

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, DirectoryEntriesContract, desktop::LinuxFileManagerHarness);
}  // namespace lanterra::testsupport

namespace lanterra::desktop {
namespace {

TEST(LinuxFileManagerEntriesTest, aNameThatIsNotUtf8KeepsItsBytesAndShowsWithReplacements) {
    testsupport::TemporaryDirectory directory;
    directory.write("caf\xE9.txt", "x");
    directory.makeSymlink("link", directory.makeDirectory("target"));
    LinuxFileManager manager;
    auto entries = manager.entriesOfDirectory(platform::Url::fileUrl(directory.path(), true), 0);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3u);
    bool sawLatin1 = false;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        if (entries->fileName(i) == "caf\xE9.txt") {
            sawLatin1 = true;
            EXPECT_EQ(entries->name(i), "caf\xEF\xBF\xBD.txt");
            EXPECT_EQ(entries->localizedName(i), "caf\xEF\xBF\xBD.txt");
        } else if (entries->fileName(i) == "link") {
            EXPECT_TRUE(entries->isDirectory(i)) << "a link to a folder is a folder";
        }
    }
    EXPECT_TRUE(sawLatin1);
}

}  // namespace
}  // namespace lanterra::desktop
