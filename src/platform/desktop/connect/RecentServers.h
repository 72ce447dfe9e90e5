#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/values/ServerAddress.h"
#include "platform/services/UserDefaults.h"

namespace lanterra::desktop {

// The servers last connected through the Connect to Server dialog, most
// recent first, kept in the settings under a key of their own. Only
// addresses are kept: a password typed into an address never is.
class RecentServers {
public:
    static constexpr const char* defaultsKey = "ConnectToServerRecentServers";
    static constexpr std::size_t limit = 10;

    explicit RecentServers(platform::UserDefaults& defaults) : defaults_(defaults) {}

    // The addresses as stored, each without a password; entries that are
    // not strings or no server address are passed over.
    std::vector<std::string> addresses() const;
    // Puts `address`, without its password, first; an equal address further
    // down goes, and the list keeps at most `limit` entries.
    void remember(const platform::ServerAddress& address);

private:
    platform::UserDefaults& defaults_;
};

}  // namespace lanterra::desktop
