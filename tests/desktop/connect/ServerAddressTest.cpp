// Typed server addresses: which name a share, and how they are remembered.

#include <gtest/gtest.h>

#include "platform/desktop/connect/ServerAddress.h"

namespace lanterra::desktop {
namespace {

struct TypedCase {
    std::string typed;
    std::optional<std::string> url;
};

class TypedAddressTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedAddressTest, NamesAShareOrNothing) {
    const auto url = ServerAddress::shareUrl(GetParam().typed);
    ASSERT_EQ(url.has_value(), GetParam().url.has_value()) << GetParam().typed;
    if (url) {
        EXPECT_EQ(url->string(), *GetParam().url);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, TypedAddressTest,
    ::testing::Values(TypedCase{"nas", "smb://nas"}, TypedCase{"  nas.local/Public \n", "smb://nas.local/Public"},
                      TypedCase{"192.168.1.20:4450/share", "smb://192.168.1.20:4450/share"},
                      TypedCase{"smb://alice@nas/Public", "smb://alice@nas/Public"},
                      TypedCase{"sftp://nas/home", "sftp://nas/home"}, TypedCase{"afp://mac.local/Share", "afp://mac.local/Share"},
                      TypedCase{"davs://cloud.example/remote.php", "davs://cloud.example/remote.php"},
                      TypedCase{"http://nas/", std::nullopt}, TypedCase{"file:///etc", std::nullopt},
                      TypedCase{"smb:///Public", std::nullopt}, TypedCase{"", std::nullopt},
                      TypedCase{"   ", std::nullopt}, TypedCase{"nas share", std::nullopt}));

TEST(ServerAddressTest, TheRememberedFormDropsThePasswordAndKeepsTheUser) {
    const auto cases = std::vector<std::pair<std::string, std::string>>{
        {"smb://alice:s3cr%40t@nas:445/Public", "smb://alice@nas:445/Public"},
        {"smb://:s3cret@nas/Public", "smb://nas/Public"},
        {"smb://WORKGROUP;alice:pw@nas/Public", "smb://WORKGROUP;alice@nas/Public"},
        {"sftp://nas/home", "sftp://nas/home"},
    };
    for (const auto& [typed, remembered] : cases) {
        const auto url = ServerAddress::shareUrl(typed);
        ASSERT_TRUE(url) << typed;
        EXPECT_EQ(ServerAddress::withoutPassword(*url), remembered) << typed;
    }
}

}  // namespace
}  // namespace lanterra::desktop
