/*
 * Checks how ListingReserve::forDirectory turns a directory's reported size and its file-system
 * type into room for entries and name bytes. The first test feeds fixed sizes. The second measures
 * real directories on the machine.
 */
#include "platform/desktop/services/files/ListingReserve.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/TemporaryDirectory.h"

namespace lanterra::desktop {
namespace {

using testsupport::TemporaryDirectory;

// Tmpfs sizes divide by 20 bytes an entry and get 32 name bytes an entry. Disk sizes divide by a
// 12-byte minimum record and keep the size as name bytes. For example, 4096 / 12 = 341.
TEST(ListingReserveTest, FollowsWhatEachKindOfFileSystemReportsAsADirectorysSize) {
    struct Case {
        std::int64_t size;
        std::int64_t fileSystem;
        std::size_t entries;
        std::size_t nameBytes;
    };
    // Zero and negative sizes must give an empty reserve rather than wrapping to a huge unsigned
    // count.
    const Case cases[] = {
        // tmpfs: 20 bytes an entry ("." and ".." included).
        {20 * 1'000'002, TMPFS_MAGIC, 1'000'002, 32 * 1'000'002},
        // A disk: no record is smaller than 12 bytes, and the names lie inside.
        {4096, EXT4_SUPER_MAGIC, 341, 4096},
        {40'000'000, EXT4_SUPER_MAGIC, 3'333'333 < ListingReserve::entryCap ? 3'333'333 : ListingReserve::entryCap,
         40'000'000},
        // Huge sizes (a directory that once held millions) stop at the cap.
        {std::int64_t{1} << 40, TMPFS_MAGIC, ListingReserve::entryCap, 32 * ListingReserve::entryCap},
        {0, TMPFS_MAGIC, 0, 0},
        {-1, EXT4_SUPER_MAGIC, 0, 0},
    };
    for (const auto& c : cases) {
        const auto reserve = ListingReserve::forDirectory(c.size, c.fileSystem);
        EXPECT_EQ(reserve.entries, c.entries) << c.size;
        EXPECT_EQ(reserve.nameBytes, c.nameBytes) << c.size;
    }
}

// What the machine's own file systems report: the reserve holds every entry,
// whatever the names.
TEST(ListingReserveTest, ARealDirectoryGetsRoomForAllItsEntries) {
    // Each base is skipped when absent, so the test runs only on the file systems this machine
    // has.
    for (const char* base : {"/dev/shm", "/var/tmp"}) {
        if (!std::filesystem::is_directory(base)) continue;
        SCOPED_TRACE(base);
        std::string pattern = std::string(base) + "/lanterra-reserve-XXXXXX";
        // mkdtemp replaces the trailing XXXXXX in place, which is why pattern's own buffer is
        // passed.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        constexpr int count = 3000;
        std::size_t nameBytes = 0;
        for (int i = 0; i < count; ++i) {
            const std::string name = "r" + std::to_string(i);
            // Sums the real name lengths, so the reserve can be checked against what a listing
            // would actually hold.
            nameBytes += name.size();
            ::close(::open((pattern + "/" + name).c_str(), O_CREAT | O_WRONLY, 0644));
        }
        struct stat directory {};
        struct statfs fileSystem {};
        ASSERT_EQ(::stat(pattern.c_str(), &directory), 0);
        ASSERT_EQ(::statfs(pattern.c_str(), &fileSystem), 0);
        const auto reserve = ListingReserve::forDirectory(directory.st_size, static_cast<std::int64_t>(fileSystem.f_type));
        // The directory is removed before the checks, since the reserve has already been computed
        // from the stat results.
        std::filesystem::remove_all(pattern);
        EXPECT_GE(reserve.entries, static_cast<std::size_t>(count));
        EXPECT_GE(reserve.nameBytes, nameBytes);
    }
}

}  // namespace
}  // namespace lanterra::desktop
