#include "platform/desktop/mounts/ShareMountRequest.h"

#include <gtest/gtest.h>

namespace lanterra::desktop {
namespace {

struct RequestCase {
    const char* url;
    const char* gioUri;
    const char* displayUri;
    std::optional<std::string> user;
    std::optional<std::string> domain;
    std::optional<std::string> password;
};

TEST(ShareMountRequestTest, TakesTheCredentialsOutOfTheUrlGivenToGio) {
    const RequestCase cases[] = {
        {"smb://alice:s3cret@nas/Share", "smb://alice@nas/Share", "smb://nas/Share", "alice", std::nullopt, "s3cret"},
        {"smb://alice@nas/Share", "smb://alice@nas/Share", "smb://nas/Share", "alice", std::nullopt, std::nullopt},
        {"smb://:s3cret@nas/Share", "smb://nas/Share", "smb://nas/Share", std::nullopt, std::nullopt, "s3cret"},
        {"smb://nas/Share", "smb://nas/Share", "smb://nas/Share", std::nullopt, std::nullopt, std::nullopt},
        // Escapes in the password and the user name are decoded for the server.
        {"smb://a%40b:p%40ss%3Aw%2Fd@nas/My%20Files", "smb://a%40b@nas/My%20Files", "smb://nas/My%20Files",
         "a@b", std::nullopt, "p@ss:w/d"},
        // A domain goes to the domain field; GVfs reads "DOMAIN;user".
        {"smb://OFFICE;bob:pw@nas/Share", "smb://OFFICE;bob@nas/Share", "smb://nas/Share", "bob", "OFFICE", "pw"},
        {"smb://OFFICE%5Cbob:pw@nas/Share", "smb://OFFICE;bob@nas/Share", "smb://nas/Share", "bob", "OFFICE", "pw"},
        // Only smb has domains.
        {"sftp://a%3Bb:pw@host:2222/home", "sftp://a%3Bb@host:2222/home", "sftp://host:2222/home", "a;b",
         std::nullopt, "pw"},
        {"SMB://nas/Share", "smb://nas/Share", "smb://nas/Share", std::nullopt, std::nullopt, std::nullopt},
        {"davs://u:pw9@dav.example/remote.php", "davs://u@dav.example/remote.php", "davs://dav.example/remote.php",
         "u", std::nullopt, "pw9"},
        {"afp://u:@mac/Share", "afp://u@mac/Share", "afp://mac/Share", "u", std::nullopt, std::nullopt},
        // An "@" in the user name or password, unescaped: the server is
        // after the last one, as GIO reads it.
        {"smb://john@127.0.0.2:Secr3tXYZ@127.0.0.1/Public", "smb://john%40127.0.0.2@127.0.0.1/Public",
         "smb://127.0.0.1/Public", "john@127.0.0.2", std::nullopt, "Secr3tXYZ"},
    };
    for (const auto& c : cases) {
        auto address = platform::ServerAddress::from(c.url);
        ASSERT_TRUE(address) << c.url;
        auto request = shareMountRequest(*address);
        EXPECT_EQ(request.gioUri, c.gioUri) << c.url;
        EXPECT_EQ(request.displayUri, c.displayUri) << c.url;
        EXPECT_EQ(request.user, c.user) << c.url;
        EXPECT_EQ(request.domain, c.domain) << c.url;
        EXPECT_EQ(request.password, c.password) << c.url;
        if (c.password && !c.password->empty()) {
            EXPECT_EQ(request.gioUri.find(*c.password), std::string::npos) << c.url;
        }
    }
}

// The server as the password dialog names it: with the port, as GVfs's own
// prompt does.
TEST(ShareMountRequestTest, NamesTheServerWithItsPort) {
    const std::pair<const char*, const char*> cases[] = {
        {"smb://nas/Share", "nas"},
        {"ftp://u:pw@127.0.0.1:2121/pub", "127.0.0.1:2121"},
        {"sftp://[::1]:2222/home", "[::1]:2222"},
        {"dav://[fe80::1]/remote", "fe80::1"},
        {"smb://My%20NAS:445/Share", "My NAS:445"},
    };
    for (const auto& [url, server] : cases) {
        auto address = platform::ServerAddress::from(url);
        ASSERT_TRUE(address) << url;
        EXPECT_EQ(shareMountRequest(*address).server, server) << url;
        platform::MountRequest mount{address->shareUrl(), "", std::nullopt};
        EXPECT_EQ(shareMountRequest(mount).server, server) << url;
    }
}

}  // namespace
}  // namespace lanterra::desktop
