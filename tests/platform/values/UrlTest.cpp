#include "platform/values/Url.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lanterra::platform {
namespace {

TEST(UrlTest, ParseAcceptsUrlReferencesAndRejectsOtherText) {
    struct Case {
        const char* text;
        bool parses;
    };
    const Case cases[] = {
        {"smb://nas/My%20Share", true},
        {"afp://192.168.1.10/ShareName", true},
        {"nas", true},
        {"file:///Volumes/x/", true},
        {"smb://[fe80::1]/Share", true},
        {"", false},
        {"smb://nas/My Share", false},
        {"a b", false},
        {"smb://[fe80::1/Share", false},
        {"smb://nas/100%", false},
        {"smb://nas/%zz", false},
    };
    for (const auto& c : cases) {
        auto url = Url::parse(c.text);
        EXPECT_EQ(url.has_value(), c.parses) << c.text;
        if (url) {
            EXPECT_EQ(url->string(), c.text);
        }
    }
}

TEST(UrlTest, AccessorsDecodeTheParts) {
    struct Case {
        const char* text;
        std::optional<std::string> host;
        std::string path;
        std::string lastPathComponent;
        bool directory;
        std::optional<std::string> user;
        std::optional<std::string> password;
        std::optional<int> port;
    };
    const Case cases[] = {
        {"smb://nas", "nas", "", "", false, {}, {}, {}},
        {"smb://nas/", "nas", "/", "/", true, {}, {}, {}},
        {"smb://nas/Share/", "nas", "/Share", "Share", true, {}, {}, {}},
        {"smb://nas/My%20Share", "nas", "/My Share", "My Share", false, {}, {}, {}},
        {"nas", {}, "nas", "nas", false, {}, {}, {}},
        {"afp://192.168.1.10/ShareName", "192.168.1.10", "/ShareName", "ShareName", false, {}, {}, {}},
        // The user name belongs to the authority, never to the host.
        {"smb://alice@nas/Share", "nas", "/Share", "Share", false, "alice", {}, {}},
        {"smb://al%40ice:s%40c%3Aret@nas:445/Share", "nas", "/Share", "Share", false, "al@ice", "s@c:ret", 445},
        {"smb://:pw@nas/Share", "nas", "/Share", "Share", false, "", "pw", {}},
        // An escaped slash stays inside its segment.
        {"smb://nas/a%2Fb", "nas", "/a/b", "a/b", false, {}, {}, {}},
        {"smb://nas/Share/sub%C3%A9/?q=1#frag", "nas", "/Share/sub\xC3\xA9", "sub\xC3\xA9", true, {}, {}, {}},
        {"smb://[fe80::1]:139/S", "fe80::1", "/S", "S", false, {}, {}, 139},
        {"smb://nas:99999/S", "nas", "/S", "S", false, {}, {}, {}},
        {"smb://nas:/S", "nas", "/S", "S", false, {}, {}, {}},
        {"file:///Volumes/x", {}, "/Volumes/x", "x", false, {}, {}, {}},
        {"smb://n%61s/S", "nas", "/S", "S", false, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto url = Url::parse(c.text);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->host(), c.host);
        EXPECT_EQ(url->path(), c.path);
        EXPECT_EQ(url->lastPathComponent(), c.lastPathComponent);
        EXPECT_EQ(url->hasDirectoryPath(), c.directory);
        EXPECT_EQ(url->user(), c.user);
        EXPECT_EQ(url->password(), c.password);
        EXPECT_EQ(url->port(), c.port);
    }
}

TEST(UrlTest, SchemeAndFileUrlCheck) {
    EXPECT_EQ(Url::parse("smb://nas/S")->scheme(), "smb");
    EXPECT_FALSE(Url::parse("smb://nas/S")->isFileUrl());
    EXPECT_TRUE(Url::parse("FILE:///x")->isFileUrl());
    EXPECT_EQ(Url::parse("nas")->scheme(), "");
    EXPECT_FALSE(Url::parse("nas")->isFileUrl());
}

TEST(UrlTest, FileUrlKeepsEveryByteOfThePath) {
    const std::string paths[] = {
        "/Volumes/My Share/report 2024.txt",
        "/Volumes/Share/\xFF\xFE not utf-8",
        "/Volumes/Share/100% #1?.txt",
        "/Volumes/Share/a%20b",
        "/Volumes/\xE5\x85\xB1\xE6\x9C\x89/\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB",
        "/Volumes/Share/semi;colon,comma=@:",
        "/",
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        Url url = Url::fileUrl(path);
        EXPECT_TRUE(url.isFileUrl());
        EXPECT_EQ(url.path(), path);
        EXPECT_EQ(url.host(), std::nullopt);
        // The text is a valid URL that reads back as the same one.
        auto reparsed = Url::parse(url.string());
        ASSERT_TRUE(reparsed);
        EXPECT_EQ(reparsed->path(), path);
        EXPECT_EQ(url.lastPathComponent(), path == "/" ? "/" : path.substr(path.rfind('/') + 1));
    }
}

TEST(UrlTest, FileUrlText) {
    struct Case {
        const char* path;
        bool directory;
        const char* text;
    };
    const Case cases[] = {
        {"/Volumes/My Share/\xFF", false, "file:///Volumes/My%20Share/%FF"},
        {"/Volumes/Share", true, "file:///Volumes/Share/"},
        {"/Volumes/Share/", true, "file:///Volumes/Share/"},
        {"/Volumes/a#b?c%d", false, "file:///Volumes/a%23b%3Fc%25d"},
        {"/", true, "file:///"},
    };
    for (const auto& c : cases) {
        Url url = Url::fileUrl(c.path, c.directory);
        EXPECT_EQ(url.string(), c.text) << c.path;
        EXPECT_EQ(url.hasDirectoryPath(), c.directory || std::string(c.path).ends_with('/')) << c.path;
    }
}

TEST(UrlTest, FileUrlInDirectoryEqualsTheFileUrlOfTheJoinedPath) {
    const std::string directories[] = {"/", "/Volumes/My Share", "/Volumes/100%/#x"};
    const std::string names[] = {"report.txt", "a b", "\xFF\xFE raw", "100% #1?.txt", "semi;colon@:",
                                 "\xE3\x83\x95\xE3\x82\xA1"};
    for (const auto& directory : directories) {
        for (const auto& name : names) {
            for (bool isDirectory : {false, true}) {
                SCOPED_TRACE(directory + " + " + name);
                const std::string joined = directory == "/" ? "/" + name : directory + "/" + name;
                const Url url = Url::fileUrlInDirectory(Url::fileUrl(directory, true), name, isDirectory);
                EXPECT_EQ(url, Url::fileUrl(joined, isDirectory));
                EXPECT_EQ(url.path(), joined);
            }
        }
    }
}

TEST(UrlTest, AppendingPathComponentAddsOneEscapedSegment) {
    struct Case {
        const char* base;
        const char* component;
        bool directory;
        const char* text;
        const char* lastPathComponent;
    };
    const Case cases[] = {
        {"file:///Volumes/x/", "a b.txt", false, "file:///Volumes/x/a%20b.txt", "a b.txt"},
        {"file:///Volumes/x", "a", false, "file:///Volumes/x/a", "a"},
        {"file:///Volumes/x/", "sub", true, "file:///Volumes/x/sub/", "sub"},
        {"smb://nas", "Share", false, "smb://nas/Share", "Share"},
        {"file:///V/", "a/b", false, "file:///V/a%2Fb", "a/b"},
        {"file:///V/", "100%", false, "file:///V/100%25", "100%"},
        {"file:///V/", "line\nbreak", false, "file:///V/line%0Abreak", "line\nbreak"},
        {"smb://nas/Share?x=1#f", "d", true, "smb://nas/Share/d/?x=1#f", "d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.component);
        Url url = Url::parse(c.base)->appendingPathComponent(c.component, c.directory);
        EXPECT_EQ(url.string(), c.text);
        EXPECT_EQ(url.lastPathComponent(), c.lastPathComponent);
        EXPECT_EQ(url.hasDirectoryPath(), c.directory);
    }
}

TEST(UrlTest, AppendedNameReadsBackFromAFileUrl) {
    const std::string directory = "/Volumes/My Share/dir";
    const std::string name = "\xC3\xA9t\xE9 50% #1";  // a Latin-1 byte among UTF-8
    Url url = Url::fileUrl(directory, true).appendingPathComponent(name);
    EXPECT_EQ(url.path(), directory + "/" + name);
    EXPECT_EQ(url.lastPathComponent(), name);
}

}  // namespace
}  // namespace lanterra::platform
