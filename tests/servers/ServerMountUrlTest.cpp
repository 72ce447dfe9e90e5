// The mount URL of a saved server: its address with the user name and the
// keychain password as user information.

#include "servers/ServerMountUrl.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/headless/HeadlessPlatform.h"
#include "servers/KeychainHelper.h"

namespace lanterra {
namespace {

using ServerMountUrl::PlainUrlFallback;

struct MountUrlCase {
    std::string name;
    std::string address;
    std::string username;
    std::optional<std::string> password;  // in the keychain
    std::optional<std::string> url;       // what is opened; nothing: nothing
};

class ServerMountUrlTest : public ::testing::TestWithParam<MountUrlCase> {
protected:
    headless::HeadlessPlatform platform;
};

TEST_P(ServerMountUrlTest, TheAddressCarriesTheUserNameAndPassword) {
    const MountUrlCase& scenario = GetParam();
    if (scenario.password)
        platform.presetKeychainItem(KeychainHelper::kKeychainService, scenario.address, *scenario.password);
    const ServerEntry entry{scenario.address, scenario.username, true, true};

    for (auto fallback : {PlainUrlFallback::allowed, PlainUrlFallback::none}) {
        const auto url = ServerMountUrl::forServer(entry, fallback);
        ASSERT_EQ(url.has_value(), scenario.url.has_value());
        if (url) {
            EXPECT_EQ(url->string(), *scenario.url);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerMountUrlTest,
    ::testing::Values(
        MountUrlCase{"UserAndPassword", "smb://nas/Share", "alice", "s3cret", "smb://alice:s3cret@nas/Share"},
        MountUrlCase{"PasswordWithoutUser", "smb://nas/Share", "", "s3cret", "smb://:s3cret@nas/Share"},
        MountUrlCase{"UserWithoutPassword", "smb://nas/Share", "alice", std::nullopt, "smb://alice@nas/Share"},
        MountUrlCase{"UserWithEmptyPassword", "smb://nas/Share", "alice", "", "smb://alice@nas/Share"},
        MountUrlCase{"NeitherIsTheStoredAddress", "afp://mac.local:548/Back%20up/", "", std::nullopt,
                     "afp://mac.local:548/Back%20up/"},
        MountUrlCase{"AtSignsEscaped", "smb://nas/Share", "al@home", "p@ss", "smb://al%40home:p%40ss@nas/Share"},
        MountUrlCase{"ColonInUserEscapedSlashInPassword", "smb://nas/Share", "DOM:al", "a/b:c",
                     "smb://DOM%3Aal:a%2Fb:c@nas/Share"},
        MountUrlCase{"UserReplacesOneInTheAddress", "smb://old@nas/Share", "alice", std::nullopt,
                     "smb://alice@nas/Share"},
        MountUrlCase{"NoAuthorityYieldsNoUrl", "nas", "alice", "s3cret", std::nullopt},
        MountUrlCase{"NoAuthorityWithoutCredentialsIsKept", "nas", "", std::nullopt, "nas"},
        MountUrlCase{"NotAUrl", "smb://nas/My Share", "alice", "s3cret", std::nullopt},
        MountUrlCase{"Empty", "", "", std::nullopt, std::nullopt}),
    [](const auto& param) { return param.param.name; });

// Url::parse and UrlComponents::parse accept the same texts, so the plain
// URL fallback is reached here with components that did not parse.
TEST(ServerMountUrlFallbackTest, AnAddressWithoutComponentsOpensAsItStandsOnlyWhereAllowed) {
    int lookups = 0;
    const auto password = [&lookups]() -> std::optional<std::string> {
        ++lookups;
        return "s3cret";
    };

    const auto plain = ServerMountUrl::build(std::nullopt, "smb://nas/Share", "alice", password,
                                             PlainUrlFallback::allowed);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->string(), "smb://nas/Share");

    EXPECT_FALSE(ServerMountUrl::build(std::nullopt, "smb://nas/Share", "alice", password, PlainUrlFallback::none));
    EXPECT_FALSE(ServerMountUrl::build(std::nullopt, "smb://nas/My Share", "alice", password,
                                       PlainUrlFallback::allowed));
    EXPECT_EQ(lookups, 0) << "the password was looked up for a URL that cannot carry it";
}

TEST(ServerMountUrlFallbackTest, ThePasswordIsLookedUpOnceWhenTheAddressParses) {
    int lookups = 0;
    const auto url = ServerMountUrl::build(platform::UrlComponents::parse("smb://nas/Share"), "smb://nas/Share", "",
                                           [&lookups]() -> std::optional<std::string> {
                                               ++lookups;
                                               return std::nullopt;
                                           },
                                           PlainUrlFallback::none);
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->string(), "smb://nas/Share");
    EXPECT_EQ(lookups, 1);
}

}  // namespace
}  // namespace lanterra
