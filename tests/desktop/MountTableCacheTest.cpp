#include "platform/desktop/MountTableCache.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <algorithm>

#include "TemporaryDirectory.h"

namespace lanterra::desktop {
namespace {

using testsupport::TemporaryDirectory;

bool lists(const std::optional<std::vector<MountEntry>>& table, const std::string& mountPoint) {
    return table && std::any_of(table->begin(), table->end(),
                                [&](const MountEntry& entry) { return entry.mountPoint == mountPoint; });
}

TEST(MountTableCacheTest, readsTheKernelTableAgainAfterAMountAndAnUnmount) {
    TemporaryDirectory directory;
    const std::string mountPoint = directory.makeDirectory("mounted");
    MountTableCache cache("/proc/self/mountinfo");
    ASSERT_TRUE(cache.table());
    EXPECT_FALSE(lists(cache.table(), mountPoint));

    if (::mount("lanterra-test", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "this machine does not let the tests mount a tmpfs";
    }
    const bool seenMounted = lists(cache.table(), mountPoint);
    ::umount(mountPoint.c_str());
    EXPECT_TRUE(seenMounted);
    EXPECT_FALSE(lists(cache.table(), mountPoint));
}

TEST(MountTableCacheTest, anUnreadableTableGivesNothing) {
    MountTableCache cache("/nonexistent/mountinfo");
    EXPECT_FALSE(cache.table());
}

}  // namespace
}  // namespace lanterra::desktop
