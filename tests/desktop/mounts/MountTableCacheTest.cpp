/*
 * Checks that MountTableCache gives the current kernel table from its file each time table() is
 * called, not a copy kept from the first read. It gives a null pointer when the file cannot be
 * read, and it tries the read again on the next call. The mount test needs permission to mount a
 * tmpfs and is skipped without it.
 */
#include "platform/desktop/mounts/MountTableCache.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "support/TemporaryDirectory.h"

namespace lanterra::desktop {
namespace {

using testsupport::TemporaryDirectory;

// A null table lists nothing, so a failed read counts as "not mounted".
bool lists(const std::shared_ptr<const std::vector<MountEntry>>& table, const std::string& mountPoint) {
    return table && std::any_of(table->begin(), table->end(),
                                [&](const MountEntry& entry) { return entry.mountPoint == mountPoint; });
}

TEST(MountTableCacheTest, ReadsTheKernelTableAgainAfterAMountAndAnUnmount) {
    TemporaryDirectory directory;
    const std::string mountPoint = directory.makeDirectory("mounted");
    MountTableCache cache("/proc/self/mountinfo");
    ASSERT_TRUE(cache.table());
    EXPECT_FALSE(lists(cache.table(), mountPoint));

    // Mounting needs privileges; a failure skips the test rather than failing it.
    if (::mount("lanterra-test", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "this machine does not let the tests mount a tmpfs";
    }
    // The result is only recorded here, and the tmpfs is unmounted before any assertion, so a
    // failing check cannot leave it mounted.
    const bool seenMounted = lists(cache.table(), mountPoint);
    const int unmounted = ::umount(mountPoint.c_str());
    // errno is saved right after umount, before the later calls can overwrite it.
    const int unmountError = errno;
    ASSERT_EQ(unmounted, 0) << std::strerror(unmountError);
    EXPECT_TRUE(seenMounted);
    EXPECT_FALSE(lists(cache.table(), mountPoint));
}

TEST(MountTableCacheTest, AnUnreadableTableGivesNothing) {
    MountTableCache cache("/nonexistent/mountinfo");
    EXPECT_FALSE(cache.table());
}

// The file is read once and then unlinked, so the next table() fails. Writing the file again must
// make the following call succeed, which shows the failure was not kept.
TEST(MountTableCacheTest, AFailedReadIsTriedAgain) {
    TemporaryDirectory directory;
    const std::string line = "1 0 254:0 / / rw - ext4 /dev/vda rw\n";
    const std::string table = directory.write("mountinfo", line);
    // Open from the start, so only the failed read itself could stick.
    MountTableCache cache(table);
    ASSERT_EQ(::unlink(table.c_str()), 0);
    EXPECT_FALSE(cache.table());
    directory.write("mountinfo", line);
    EXPECT_TRUE(lists(cache.table(), "/"));
}

}  // namespace
}  // namespace lanterra::desktop
