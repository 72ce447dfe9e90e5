#include "servers/KeychainHelper.h"

#include "platform/runtime/Platform.h"
#include "platform/text/Text.h"

// Nothing here logs or reports: a password must never reach a log line or an
// error message, and callers treat a missing password as "no password".

namespace lanterra::KeychainHelper {

namespace {
platform::Keychain& keychain() { return platform::current().keychain(); }
}  // namespace

std::int32_t savePassword(const std::string& password, const std::string& address) {
    namespace Status = platform::KeychainStatus;
    // std::string already holds the UTF-8 bytes; they are stored as they are.
    //
    // The item is replaced in place rather than deleted and re-added, so a
    // write the store refuses leaves the earlier password where it was.
    std::int32_t status = keychain().update(kKeychainService, address, password);
    if (status != Status::itemNotFound) return status;

    status = keychain().add(kKeychainService, address, password);
    if (status == Status::duplicateItem) {
        // Someone else created the item between our update and our add.
        status = keychain().update(kKeychainService, address, password);
    }
    return status;
}

std::string saveFailureKey(std::int32_t status) {
    // Locked, and not unlocked when asked; otherwise no store answered.
    if (status == platform::KeychainStatus::interactionNotAllowed) return "keychain.save_failed.locked";
    return "keychain.save_failed.unavailable";
}

std::optional<std::string> loadPassword(const std::string& address) {
    platform::KeychainLookup lookup = keychain().copyMatching(kKeychainService, address);
    if (lookup.status != platform::KeychainStatus::success || !lookup.data) return std::nullopt;
    if (!platform::isValidUtf8(*lookup.data)) return std::nullopt;
    return std::move(*lookup.data);
}

void deletePassword(const std::string& address) {
    // An absent item and a refused removal are both left unreported.
    keychain().remove(kKeychainService, address);
}

}  // namespace lanterra::KeychainHelper
