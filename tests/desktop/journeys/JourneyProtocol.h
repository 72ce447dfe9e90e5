#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lanterra::desktop {

// A protocol a journey runs over, and whether its server's host key is
// unknown to the session at first (GVfs then asks, in its own words,
// whether to log in anyway before it asks for the password).
struct JourneyProtocol {
    std::string scheme;
    bool asksHostKey;
};

// The protocols scripts/with-shares serves.
inline std::vector<JourneyProtocol> journeyProtocols() {
    return {{"smb", false}, {"sftp", true}, {"ftp", false}, {"dav", false}};
}

inline void PrintTo(const JourneyProtocol& protocol, std::ostream* out) { *out << protocol.scheme; }

}  // namespace lanterra::desktop
