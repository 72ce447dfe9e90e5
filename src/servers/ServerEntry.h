#pragma once

#include <optional>
#include <string>

#include "platform/values/Value.h"

namespace lanterra {

// One saved server. Its password is never part of the record: it lives in the
// keychain under the address.
struct ServerEntry {
    std::string address;   // the server URL as the user typed it, trimmed
    std::string username;  // empty for none
    bool favorite;         // listed in the status menu
    bool autoConnect;      // mounted by the countdown at launch

    // The short label of the entry: the share name, two spaces, and the
    // host in parentheses ("ShareName  (192.168.1.10)").
    std::string displayName() const;

    // The stored form: "address", "username", "favorite", "autoConnect".
    platform::Dictionary toDictionary() const;
    // The entry stored in `dictionary`; nothing when "address" is missing or
    // not a string. A missing or mistyped user name reads as empty, a
    // missing or mistyped flag as true.
    static std::optional<ServerEntry> fromDictionary(const platform::Dictionary& dictionary);

    bool operator==(const ServerEntry&) const = default;
};

}  // namespace lanterra
