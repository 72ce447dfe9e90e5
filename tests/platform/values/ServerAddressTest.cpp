// Server addresses as users type them: where the user information ends, what
// is refused and why, and what may be kept of an address.

#include "platform/values/ServerAddress.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lanterra::platform {
namespace {

using BareServer = ServerAddress::BareServer;

struct AddressCase {
    std::string typed;
    std::string shareUrl;         // without user information
    std::string withoutPassword;  // what may be stored
    std::optional<std::string> user;
    std::optional<std::string> password;
};

class ServerAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ServerAddressTest, TheUserInformationEndsAtTheLastAtSign) {
    const AddressCase& c = GetParam();
    const auto address = ServerAddress::from(c.typed);
    ASSERT_TRUE(address) << c.typed;
    EXPECT_EQ(address->shareUrl().string(), c.shareUrl);
    EXPECT_EQ(address->withoutPassword().string(), c.withoutPassword);
    EXPECT_EQ(address->user(), c.user);
    EXPECT_EQ(address->password(), c.password);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ServerAddressTest,
    ::testing::Values(
        AddressCase{"smb://nas/Share", "smb://nas/Share", "smb://nas/Share", std::nullopt, std::nullopt},
        AddressCase{"  SMB://nas:445/My%20Share/ \n", "smb://nas:445/My%20Share/", "smb://nas:445/My%20Share/",
                    std::nullopt, std::nullopt},
        AddressCase{"smb://alice:s3cret@nas/Share", "smb://nas/Share", "smb://alice@nas/Share", "alice", "s3cret"},
        // E-mail style logins and passwords with "@", unescaped: GIO reads the
        // server after the last "@".
        AddressCase{"smb://john@127.0.0.2:Secr3tXYZ@127.0.0.1:4450/Public", "smb://127.0.0.1:4450/Public",
                    "smb://john%40127.0.0.2@127.0.0.1:4450/Public", "john@127.0.0.2", "Secr3tXYZ"},
        AddressCase{"smb://john:p@ssWORDx9@nas/Public", "smb://nas/Public", "smb://john@nas/Public", "john",
                    "p@ssWORDx9"},
        AddressCase{"smb://john@example.org:p@ss:w@rd@nas/Public", "smb://nas/Public",
                    "smb://john%40example.org@nas/Public", "john@example.org", "p@ss:w@rd"},
        // The same, escaped by the user: read the same way.
        AddressCase{"smb://john%40example.org:p%40ss%3Aw%40rd@nas/Public", "smb://nas/Public",
                    "smb://john%40example.org@nas/Public", "john@example.org", "p@ss:w@rd"},
        // A "%" that starts no escape is a percent sign.
        AddressCase{"sftp://bob:100%zz%@nas/home", "sftp://nas/home", "sftp://bob@nas/home", "bob", "100%zz%"},
        AddressCase{"smb://WORKGROUP;alice:pw@nas/Share", "smb://nas/Share", "smb://WORKGROUP;alice@nas/Share",
                    "WORKGROUP;alice", "pw"},
        // An empty user or password counts as none.
        AddressCase{"smb://:s3cret@nas/Share", "smb://nas/Share", "smb://nas/Share", std::nullopt, "s3cret"},
        AddressCase{"smb://alice:@nas/Share", "smb://nas/Share", "smb://alice@nas/Share", "alice", std::nullopt},
        AddressCase{"afp://[fe80::1]:548/Back%20up", "afp://[fe80::1]:548/Back%20up", "afp://[fe80::1]:548/Back%20up",
                    std::nullopt, std::nullopt},
        // An "@" after the authority belongs to the path.
        AddressCase{"smb://nas/a@b", "smb://nas/a@b", "smb://nas/a@b", std::nullopt, std::nullopt}));

struct RefusedCase {
    std::string typed;
    ServerAddressProblem problem;
};

class RefusedAddressTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedAddressTest, SaysWhyItCannotBeMounted) {
    const auto parsed = ServerAddress::parse(GetParam().typed);
    const auto* problem = std::get_if<ServerAddressProblem>(&parsed);
    ASSERT_TRUE(problem) << GetParam().typed;
    EXPECT_EQ(*problem, GetParam().problem) << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, RefusedAddressTest,
    ::testing::Values(RefusedCase{"", ServerAddressProblem::empty}, RefusedCase{" \t\u3000", ServerAddressProblem::empty},
                      RefusedCase{"127.0.0.1/Public", ServerAddressProblem::noScheme},
                      RefusedCase{"nas", ServerAddressProblem::noScheme},
                      RefusedCase{"nas:4450/Share", ServerAddressProblem::noScheme},
                      RefusedCase{"javascript:alert(1)", ServerAddressProblem::unsupportedScheme},
                      RefusedCase{"nas:abc", ServerAddressProblem::unsupportedScheme},
                      RefusedCase{"http://nas/", ServerAddressProblem::unsupportedScheme},
                      RefusedCase{"file:///etc", ServerAddressProblem::unsupportedScheme},
                      RefusedCase{"smb:/nas/s", ServerAddressProblem::noServer},
                      RefusedCase{"smb:nas", ServerAddressProblem::noServer},
                      RefusedCase{"smb:///Public", ServerAddressProblem::noServer},
                      RefusedCase{"smb://alice:pw@/Public", ServerAddressProblem::noServer},
                      RefusedCase{"smb://nas:abc/s", ServerAddressProblem::badPort},
                      RefusedCase{"smb://nas:/s", ServerAddressProblem::badPort},
                      RefusedCase{"smb://nas:65536/s", ServerAddressProblem::badPort},
                      RefusedCase{"smb://nas:0", ServerAddressProblem::badPort},
                      // A "/" in a password ends the authority, as it does
                      // for GIO: what follows is no port.
                      RefusedCase{"smb://bob:pa/ss@nas/s", ServerAddressProblem::badPort},
                      RefusedCase{"smb://nas/My Share", ServerAddressProblem::notAUrl},
                      RefusedCase{"smb://na s/Share", ServerAddressProblem::notAUrl}));

TEST(ServerAddressBareServerTest, ABareServerIsAnSmbServerWhereAllowed) {
    const std::pair<std::string, std::string> cases[] = {
        {"nas", "smb://nas"},
        {"127.0.0.1/Public", "smb://127.0.0.1/Public"},
        {"192.168.1.20:4450/share", "smb://192.168.1.20:4450/share"},
        {"nas.local:445", "smb://nas.local:445"},
        {"alice@nas/Share", "smb://nas/Share"},
        {"sftp://nas/home", "sftp://nas/home"},
    };
    for (const auto& [typed, url] : cases) {
        const auto address = ServerAddress::from(typed, BareServer::smb);
        ASSERT_TRUE(address) << typed;
        EXPECT_EQ(address->shareUrl().string(), url);
    }
    for (const char* refused : {"nas:abc", "javascript:alert(1)", "nas share", "smb:/nas/s", ""})
        EXPECT_FALSE(ServerAddress::from(refused, BareServer::smb)) << refused;
}

}  // namespace
}  // namespace lanterra::platform
