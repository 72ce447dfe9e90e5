#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lanterra {

// Passwords of saved servers, one generic-password item per server address.
// Failures are silent: a password that cannot be read reads as none.
namespace KeychainHelper {

inline const std::string kKeychainService = "com.lanterra.autoconnect";

// Stores `password` for `address`, replacing any earlier one. When the
// store refuses the new password, the earlier one stays. Answers the
// store's status: KeychainStatus::success, or why it refused.
std::int32_t savePassword(const std::string& password, const std::string& address);
// The localisation key of the text that tells the user why a password
// could not be saved, for a status savePassword answered.
std::string saveFailureKey(std::int32_t status);
// The password stored for `address`; nothing when there is none or it is
// not valid UTF-8.
std::optional<std::string> loadPassword(const std::string& address);
// Removes the password of `address`, if there is one.
void deletePassword(const std::string& address);

}  // namespace KeychainHelper
}  // namespace lanterra
