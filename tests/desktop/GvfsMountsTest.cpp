#include "platform/desktop/GvfsMounts.h"

#include <gtest/gtest.h>

namespace lanterra::desktop {
namespace {

// Asks the real volume monitor: whatever the desktop has mounted, nothing
// lies below a directory that does not exist.
TEST(GvfsMountsTest, reportsOnlyMountsBelowTheBridgeDirectory) {
    EXPECT_EQ(remoteGvfsMounts("/nonexistent/lanterra-gvfs-bridge"), std::vector<GvfsMount>{});
}

}  // namespace
}  // namespace lanterra::desktop
