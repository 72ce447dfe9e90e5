// The Linux file manager's compact listing: the contract, names that are
// not UTF-8, and the POSIX error of a path that cannot be listed.

#include <gtest/gtest.h>

#include <cerrno>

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

TEST(LinuxFileManagerEntriesTest, ANameThatIsNotUtf8KeepsItsBytesAndShowsWithReplacements) {
    testsupport::TemporaryDirectory directory;
    directory.write("caf\xE9.txt", "x");
    LinuxFileManager manager;
    auto entries = manager.entriesOfDirectory(platform::Url::fileUrl(directory.path(), true), 0);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ(entries->fileName(0), "caf\xE9.txt");
    EXPECT_EQ(entries->name(0), "caf\xEF\xBF\xBD.txt");
    EXPECT_EQ(entries->localizedName(0), "caf\xEF\xBF\xBD.txt");
}

// Tests run as root, for whom a folder without permissions is still
// readable; the errors come from paths that cannot be listed for any user.
TEST(LinuxFileManagerEntriesTest, APathThatCannotBeListedGivesThePosixError) {
    testsupport::TemporaryDirectory directory;
    const std::string file = directory.write("plain.txt", "x");
    const std::string missing = directory / "missing";
    struct Case {
        std::string path;
        int code;
        std::string message;
    };
    const Case cases[] = {
        {missing, ENOENT, "No such file or directory"},
        {file, ENOTDIR, "Not a directory"},
        {directory / "plain.txt/below", ENOTDIR, "Not a directory"},
    };
    LinuxFileManager manager;
    for (const auto& c : cases) {
        auto result = manager.entriesOfDirectory(platform::Url::fileUrl(c.path, true), 0);
        ASSERT_FALSE(result.ok()) << c.path;
        platform::Error expected{"NSPOSIXErrorDomain", c.code, c.message, {{"NSFilePath", c.path}}};
        EXPECT_EQ(result.error(), expected);
    }
}

}  // namespace
}  // namespace lanterra::desktop
