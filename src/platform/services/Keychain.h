#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lanterra::platform {

// Status codes of secret-store calls.
namespace KeychainStatus {
inline constexpr std::int32_t success = 0;
inline constexpr std::int32_t itemNotFound = -25300;
inline constexpr std::int32_t duplicateItem = -25299;
inline constexpr std::int32_t interactionNotAllowed = -25308;
inline constexpr std::int32_t notAvailable = -25291;
}  // namespace KeychainStatus

struct KeychainLookup {
    std::int32_t status = KeychainStatus::itemNotFound;
    // The item's data when status is success.
    std::optional<std::string> data;
};

// The user's store of generic-password items, each identified by the pair
// (service, account) and holding opaque bytes.
class Keychain {
public:
    virtual ~Keychain() = default;
    // Adds a new item; duplicateItem when one exists for the pair.
    virtual std::int32_t add(const std::string& service, const std::string& account,
                             const std::string& data) = 0;
    // Replaces the data of an existing item; itemNotFound when there is none.
    virtual std::int32_t update(const std::string& service, const std::string& account,
                                const std::string& data) = 0;
    virtual KeychainLookup copyMatching(const std::string& service, const std::string& account) = 0;
    virtual std::int32_t remove(const std::string& service, const std::string& account) = 0;
};

}  // namespace lanterra::platform
