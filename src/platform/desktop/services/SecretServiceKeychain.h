#pragma once

#include "platform/Keychain.h"

namespace lanterra::desktop {

// Generic-password items kept by the desktop's Secret Service (GNOME Keyring,
// KWallet, KeePassXC, ...) through libsecret, in the default collection. An
// item is found by its "service" and "account" attributes under Lanterra's
// own schema, so items other programs stored with the same attributes are
// never read, replaced or removed.
//
// When no Secret Service can be reached (no D-Bus session, no daemon) reads
// find nothing and writes fail, with the status notAvailable; a collection
// that stays locked gives interactionNotAllowed. Nothing is logged: neither
// the secrets nor the service's error texts leave this class.
class SecretServiceKeychain : public platform::Keychain {
public:
    SecretServiceKeychain() = default;

    std::int32_t add(const std::string& service, const std::string& account,
                     const std::string& data) override;
    std::int32_t update(const std::string& service, const std::string& account,
                        const std::string& data) override;
    platform::KeychainLookup copyMatching(const std::string& service,
                                          const std::string& account) override;
    std::int32_t remove(const std::string& service, const std::string& account) override;

private:
    std::int32_t store(const std::string& service, const std::string& account,
                       const std::string& data);
};

}  // namespace lanterra::desktop
