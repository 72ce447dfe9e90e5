#pragma once

#include <map>
#include <string>

namespace lanterra::platform {

// A failure reported by the platform: which subsystem (domain), its code, a
// message fit for the user, and the technical details behind it.
struct Error {
    std::string domain;
    long long code = 0;
    std::string localizedDescription;
    std::map<std::string, std::string> details;

    // Everything about the error on one line: domain, code, message and every
    // detail. Used in log lines, never shown in the interface.
    std::string fullDescription() const;

    bool operator==(const Error&) const = default;
};

}  // namespace lanterra::platform
