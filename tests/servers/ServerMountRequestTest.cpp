// What mounts a saved server: its address without user information, the
// user name, and the keychain item that keeps its password.

#include "servers/ServerMountRequest.h"

#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"
#include "servers/KeychainHelper.h"

namespace lanterra {
namespace {

struct MountRequestCase {
    std::string name;
    std::string address;
    std::string username;
    std::string url;   // what is mounted
    std::string user;  // as whom
};

class ServerMountRequestTest : public ::testing::TestWithParam<MountRequestCase> {
protected:
    headless::HeadlessPlatform platform;
};

TEST_P(ServerMountRequestTest, NamesTheShareTheUserAndThePasswordItem) {
    const MountRequestCase& c = GetParam();
    platform.keychain().presetItem(KeychainHelper::kKeychainService, c.address, "s3cret");
    const auto built = ServerMountRequest::forServer(ServerEntry{c.address, c.username, true, true});
    const auto* request = std::get_if<platform::MountRequest>(&built);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->url.string(), c.url);
    EXPECT_EQ(request->user, c.user);
    // Keyed by the address exactly as stored, whatever it holds.
    EXPECT_EQ(request->passwordItem,
              (platform::MountRequest::SecretItem{KeychainHelper::kKeychainService, c.address}));
    EXPECT_EQ(request->url.string().find("s3cret"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerMountRequestTest,
    ::testing::Values(
        MountRequestCase{"UserName", "smb://nas/Share", "alice", "smb://nas/Share", "alice"},
        MountRequestCase{"NoUserName", "afp://mac.local:548/Back%20up/", "", "afp://mac.local:548/Back%20up/", ""},
        MountRequestCase{"TheEntrysUserWins", "smb://old@nas/Share", "alice", "smb://nas/Share", "alice"},
        MountRequestCase{"AUserInTheAddress", "smb://john%40example.org@nas/Share", "", "smb://nas/Share",
                         "john@example.org"},
        // A password written into an address by hand never reaches the URL.
        MountRequestCase{"APasswordInTheAddress", "smb://bob:p@ss@nas/Share", "", "smb://nas/Share", "bob"},
        MountRequestCase{"UpperCaseScheme", "SMB://nas/Share", "", "smb://nas/Share", ""}),
    [](const auto& param) { return param.param.name; });

TEST(ServerMountRequestProblemTest, AnAddressThatCannotBeMountedSaysWhy) {
    headless::HeadlessPlatform platform;
    const std::pair<std::string, platform::ServerAddressProblem> cases[] = {
        {"nas", platform::ServerAddressProblem::noScheme},
        {"smb://nas/My Share", platform::ServerAddressProblem::notAUrl},
        {"", platform::ServerAddressProblem::empty},
        {"javascript:alert(1)", platform::ServerAddressProblem::unsupportedScheme},
    };
    for (const auto& [address, problem] : cases) {
        const auto built = ServerMountRequest::forServer(ServerEntry{address, "alice", true, true});
        const auto* found = std::get_if<platform::ServerAddressProblem>(&built);
        ASSERT_TRUE(found) << address;
        EXPECT_EQ(*found, problem) << address;
    }
}

}  // namespace
}  // namespace lanterra
