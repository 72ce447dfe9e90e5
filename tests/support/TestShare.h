#pragma once

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace lanterra::desktop::testsupport {

// A share that scripts/with-shares serves for the test, as its variables
// describe it: the Samba share, or the root of the sftp, FTP or WebDAV
// server; GVfs mounts
// it under $XDG_RUNTIME_DIR/gvfs.
struct TestShare {
    std::string scheme;  // "smb", "sftp", "ftp", "dav"
    std::string host;
    std::string port;
    std::string name;  // empty: the server's root
    std::string user;
    std::string password;
    std::string directory;  // the share's files on the local disk

    // The share of `scheme` in this run, from LANTERRA_TEST_<SCHEME>_HOST,
    // _PORT, _SHARE, _USER, _PASSWORD and _DIRECTORY; nothing outside
    // scripts/with-shares or when it could not start that server.
    static std::optional<TestShare> fromEnvironment(const std::string& scheme = "smb") {
        std::string prefix = "LANTERRA_TEST_";
        for (char c : scheme) prefix += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        prefix += "_";
        auto set = [&](const char* field) -> std::optional<std::string> {
            const char* value = std::getenv((prefix + field).c_str());
            if (value == nullptr) return std::nullopt;
            return std::string(value);
        };
        auto variable = [&](const char* field) -> std::optional<std::string> {
            auto value = set(field);
            if (!value || value->empty()) return std::nullopt;
            return value;
        };
        auto host = variable("HOST");
        auto port = variable("PORT");
        auto name = set("SHARE");
        auto user = variable("USER");
        auto password = variable("PASSWORD");
        auto directory = variable("DIRECTORY");
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!host || !port || !name || !user || !password || !directory || runtime == nullptr || runtime[0] == '\0')
            return std::nullopt;
        return TestShare{scheme, *host, *port, *name, *user, *password, *directory};
    }

    // The share's address as a user saves it: no user name, no password.
    std::string address() const { return scheme + "://" + host + ":" + port + "/" + name; }
    // The address with the user name, as GVfs is asked to mount it.
    std::string addressWithUser() const { return scheme + "://" + user + "@" + host + ":" + port + "/" + name; }
    // The forms a password takes in a command line, a log line or a text:
    // as it is, and percent-encoded as in a URL's user information.
    static std::vector<std::string> formsOf(const std::string& password) {
        std::vector<std::string> forms{password};
        std::string encoded;
        for (char c : password) encoded += c == '@' ? std::string("%40") : std::string(1, c);
        if (encoded != password) forms.push_back(encoded);
        return forms;
    }

    // The mount point of GVfs's FUSE bridge.
    static std::string gvfsDirectory() { return std::string(std::getenv("XDG_RUNTIME_DIR")) + "/gvfs"; }

    // Whether `entryName`, a folder at the root of the FUSE bridge, is a
    // mount of this share (GVfs writes an SMB share's name in lower case).
    bool namesAMount(const std::string& entryName) const {
        const std::string kind = scheme == "smb" ? "smb-share:" : scheme + ":";
        if (entryName.rfind(kind, 0) != 0 || entryName.find("port=" + port + ",") == std::string::npos) return false;
        const auto lower = [](std::string text) {
            for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return text;
        };
        return scheme != "smb" || lower(entryName).find("share=" + lower(name)) != std::string::npos;
    }

    // The names of this share's mounts under the FUSE bridge (GVfs names
    // them like "smb-share:port=445,server=…,share=…,user=…" or
    // "sftp:host=…,port=…,user=…"). Reading the bridge's root asks only
    // GVfs's daemon, never the server.
    std::vector<std::string> gvfsMounts() const {
        std::vector<std::string> mounts;
        DIR* bridge = ::opendir(gvfsDirectory().c_str());
        if (bridge == nullptr) return mounts;
        while (dirent* entry = ::readdir(bridge)) {
            std::string entryName = entry->d_name;
            if (namesAMount(entryName)) mounts.push_back(entryName);
        }
        ::closedir(bridge);
        std::sort(mounts.begin(), mounts.end());
        return mounts;
    }
    bool isMounted() const { return !gvfsMounts().empty(); }
};

}  // namespace lanterra::desktop::testsupport
