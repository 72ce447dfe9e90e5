#pragma once

// What every implementation of platform::Workspace promises without a
// display, as typed tests. (Opening a file or mounting a share reaches
// another program or a server; each implementation's own tests show those.)
// A test program instantiates them with a harness of its implementation:
//   platform::Workspace& workspace();
//   // A folder the workspace can see that is no mount point.
//   std::string folderThatIsNoMount();
//   // Lets the main thread run until `condition` holds; false when it does
//   // not within a minute.
//   bool runUntil(const std::function<bool()>& condition);

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/services/Workspace.h"

namespace lanterra::testsupport {

template <class Harness>
class WorkspaceContract : public ::testing::Test {
protected:
    Harness harness;
};

TYPED_TEST_SUITE_P(WorkspaceContract);

// No password travels to another program or into a record.
TYPED_TEST_P(WorkspaceContract, AUrlCarryingAPasswordIsNotOpened) {
    for (const char* text : {"file://u:secret@localhost/tmp/x", "https://u:secret@example.org/",
                             "https://:@example.org/", "smb://u:secret@127.0.0.1:1/Share"}) {
        const auto url = platform::Url::parse(text);
        ASSERT_TRUE(url) << text;
        EXPECT_FALSE(this->harness.workspace().openURL(*url)) << text;
    }
}

// A listed entry's icon comes from the kind the listing told, at the
// natural size of icons.
TYPED_TEST_P(WorkspaceContract, AnItemsIconFollowsTheKindItIsGiven) {
    auto& workspace = this->harness.workspace();
    const std::string folder = this->harness.folderThatIsNoMount();
    const auto asFolder = workspace.iconForItem(folder + "/Reports", true);
    const auto asFile = workspace.iconForItem(folder + "/Reports", false);
    EXPECT_FALSE(asFolder.name.empty());
    EXPECT_FALSE(asFile.name.empty());
    EXPECT_NE(asFolder.name, asFile.name);
    EXPECT_EQ(workspace.iconForItem(folder + "/Other folder", true).name, asFolder.name);
    EXPECT_EQ(asFolder.size, (platform::Size{32, 32}));
    EXPECT_EQ(asFile.size, (platform::Size{32, 32}));
}

TYPED_TEST_P(WorkspaceContract, EjectingAFolderThatIsNoMountIsAnErrorHeardAfterTheCallReturns) {
    std::optional<std::optional<platform::Error>> outcome;
    this->harness.workspace().unmountAndEjectDevice(
        platform::Url::fileUrl(this->harness.folderThatIsNoMount(), true),
        [&](std::optional<platform::Error> error) { outcome = std::move(error); });
    EXPECT_FALSE(outcome.has_value()) << "the completion ran inside the call";
    ASSERT_TRUE(this->harness.runUntil([&] { return outcome.has_value(); }));
    ASSERT_TRUE(outcome->has_value());
    EXPECT_FALSE((*outcome)->localizedDescription.empty());
}

TYPED_TEST_P(WorkspaceContract, NamesTheFileManager) {
    EXPECT_FALSE(this->harness.workspace().fileManagerName().empty());
}

REGISTER_TYPED_TEST_SUITE_P(WorkspaceContract, AUrlCarryingAPasswordIsNotOpened, AnItemsIconFollowsTheKindItIsGiven,
                            EjectingAFolderThatIsNoMountIsAnErrorHeardAfterTheCallReturns, NamesTheFileManager);

}  // namespace lanterra::testsupport
