#include "platform/values/UrlComponents.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lanterra::platform {
namespace {

TEST(UrlComponentsTest, CredentialsAreEscapedIntoTheUserInformation) {
    struct Case {
        const char* address;
        std::optional<std::string> user;
        std::optional<std::string> password;
        const char* text;
    };
    const Case cases[] = {
        // Nothing set: the very text that was parsed.
        {"smb://nas/Share", {}, {}, "smb://nas/Share"},
        {"smb://nas/My%20Share", {}, {}, "smb://nas/My%20Share"},
        {"SMB://NAS:445/Share/?x=%7e#f", {}, {}, "SMB://NAS:445/Share/?x=%7e#f"},
        {"smb://nas/Share", "alice", "secret", "smb://alice:secret@nas/Share"},
        {"afp://192.168.1.10/ShareName", "u", "p", "afp://u:p@192.168.1.10/ShareName"},
        {"smb://nas/Share", "alice", {}, "smb://alice@nas/Share"},
        {"smb://nas/Share", {}, "pass", "smb://:pass@nas/Share"},
        // "@" and ":" would end the user name; "/" would end the authority.
        {"smb://nas/Share", "a@b:c/d", "pw", "smb://a%40b%3Ac%2Fd:pw@nas/Share"},
        // In the password only the first ":" counts, so later ones may stay.
        {"smb://nas/Share", "bob", "p/@:w", "smb://bob:p%2F%40:w@nas/Share"},
        {"smb://nas/Share", "bob", "50% off #1?", "smb://bob:50%25%20off%20%231%3F@nas/Share"},
        {"smb://nas/Share", "\xE5\xA4\xAA\xE9\x83\x8E", "x",
         "smb://%E5%A4%AA%E9%83%8E:x@nas/Share"},
        // What the address already carries is replaced.
        {"smb://old:oldpw@nas/Share", "new", "newpw", "smb://new:newpw@nas/Share"},
        {"smb://old@nas/Share", {}, "pw", "smb://old:pw@nas/Share"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        auto components = UrlComponents::parse(c.address);
        ASSERT_TRUE(components);
        if (c.user) components->setUser(*c.user);
        if (c.password) components->setPassword(*c.password);

        auto url = components->url();
        ASSERT_TRUE(url);
        EXPECT_EQ(url->string(), c.text);

        // The escaped values read back unchanged, and the host is untouched.
        auto original = Url::parse(c.address);
        EXPECT_EQ(url->host(), original->host());
        EXPECT_EQ(url->path(), original->path());
        if (c.user) {
            EXPECT_EQ(url->user(), c.user);
        }
        if (c.password) {
            EXPECT_EQ(url->password(), c.password);
        }
    }
}

TEST(UrlComponentsTest, GettersShowParsedAndSetValues) {
    auto components = UrlComponents::parse("smb://al%40ice:pw@nas/Share");
    ASSERT_TRUE(components);
    EXPECT_EQ(components->user(), "al@ice");
    EXPECT_EQ(components->password(), "pw");
    components->setPassword("n/w");
    EXPECT_EQ(components->user(), "al@ice");
    EXPECT_EQ(components->password(), "n/w");

    auto bare = UrlComponents::parse("smb://nas/Share");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->user(), std::nullopt);
    EXPECT_EQ(bare->password(), std::nullopt);
}

TEST(UrlComponentsTest, TextThatIsNotAReferenceHasNoComponents) {
    EXPECT_FALSE(UrlComponents::parse("smb://nas/My Share"));
    EXPECT_FALSE(UrlComponents::parse("smb://[nas/Share"));
    EXPECT_FALSE(UrlComponents::parse("smb://nas/%G0"));
}

TEST(UrlComponentsTest, ComponentsThatMakeNoUrl) {
    // The empty reference parses but names nothing.
    auto empty = UrlComponents::parse("");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->url(), std::nullopt);

    // A bare name is a relative path; credentials would turn it into a host.
    auto relative = UrlComponents::parse("nas");
    ASSERT_TRUE(relative);
    EXPECT_EQ(relative->url()->string(), "nas");
    relative->setUser("alice");
    EXPECT_EQ(relative->url(), std::nullopt);

    // An absolute path keeps its meaning once an authority is added.
    auto absolute = UrlComponents::parse("/Share");
    ASSERT_TRUE(absolute);
    absolute->setUser("alice");
    ASSERT_TRUE(absolute->url());
    EXPECT_EQ(absolute->url()->path(), "/Share");
    EXPECT_EQ(absolute->url()->user(), "alice");
}

}  // namespace
}  // namespace lanterra::platform
