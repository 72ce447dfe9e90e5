#pragma once

#include <optional>
#include <string>

namespace lanterra {

// Passwords of saved servers, one generic-password item per server address.
// Failures are silent: a password that cannot be read reads as none.
namespace KeychainHelper {

inline const std::string kKeychainService = "com.lanterra.autoconnect";

// Stores `password` for `address`, replacing any earlier one. When the
// store refuses the new password, the earlier one stays.
void savePassword(const std::string& password, const std::string& address);
// The password stored for `address`; nothing when there is none or it is
// not valid UTF-8.
std::optional<std::string> loadPassword(const std::string& address);
// Removes the password of `address`, if there is one.
void deletePassword(const std::string& address);

}  // namespace KeychainHelper
}  // namespace lanterra
