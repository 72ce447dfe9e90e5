#pragma once

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace lanterra::desktop::testsupport {

// The Samba share that scripts/with-shares serves for the test, as its
// variables describe it; GVfs mounts it under $XDG_RUNTIME_DIR/gvfs.
struct TestShare {
    std::string host;
    std::string port;
    std::string name;
    std::string user;
    std::string password;
    std::string directory;  // the share's files on the local disk

    // The share of this run; nothing outside scripts/with-shares.
    static std::optional<TestShare> fromEnvironment() {
        auto variable = [](const char* name) -> std::optional<std::string> {
            const char* value = std::getenv(name);
            if (value == nullptr || value[0] == '\0') return std::nullopt;
            return std::string(value);
        };
        auto host = variable("LANTERRA_TEST_SMB_HOST");
        auto port = variable("LANTERRA_TEST_SMB_PORT");
        auto name = variable("LANTERRA_TEST_SMB_SHARE");
        auto user = variable("LANTERRA_TEST_SMB_USER");
        auto password = variable("LANTERRA_TEST_SMB_PASSWORD");
        auto directory = variable("LANTERRA_TEST_SMB_DIRECTORY");
        if (!host || !port || !name || !user || !password || !directory || !variable("XDG_RUNTIME_DIR"))
            return std::nullopt;
        return TestShare{*host, *port, *name, *user, *password, *directory};
    }

    // The share's address as a user saves it: no user name, no password.
    std::string address() const { return "smb://" + host + ":" + port + "/" + name; }
    // The address with the user name, as GVfs is asked to mount it.
    std::string addressWithUser() const { return "smb://" + user + "@" + host + ":" + port + "/" + name; }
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

    // The names of this share's mounts under the FUSE bridge (GVfs names
    // them like "smb-share:port=445,server=…,share=…,user=…"). Reading the
    // bridge's root asks only GVfs's daemon, never the server.
    std::vector<std::string> gvfsMounts() const {
        std::vector<std::string> mounts;
        const std::string portField = "port=" + port + ",";
        DIR* bridge = ::opendir(gvfsDirectory().c_str());
        if (bridge == nullptr) return mounts;
        while (dirent* entry = ::readdir(bridge)) {
            std::string entryName = entry->d_name;
            if (entryName.rfind("smb-share:", 0) == 0 && entryName.find(portField) != std::string::npos)
                mounts.push_back(entryName);
        }
        ::closedir(bridge);
        std::sort(mounts.begin(), mounts.end());
        return mounts;
    }
    bool isMounted() const { return !gvfsMounts().empty(); }
};

}  // namespace lanterra::desktop::testsupport
