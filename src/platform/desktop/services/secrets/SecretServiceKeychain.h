#pragma once

#include <chrono>

#include "platform/services/Keychain.h"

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
//
// Every call waits a bounded time. With a locked collection the Secret
// Service holds a call until the user answers its unlock prompt (forever
// where no prompter exists), and these calls run on the main thread: a
// look-up that has no answer within `lookupLimit` is cancelled (closing the
// prompt) and reports interactionNotAllowed, which callers take as "no
// password". Writes come from the user saving a password, when an unlock
// prompt is expected; they wait up to `writeLimit`.
class SecretServiceKeychain : public platform::Keychain {
public:
    static constexpr std::chrono::milliseconds defaultLookupLimit{2500};
    static constexpr std::chrono::milliseconds defaultWriteLimit{60000};

    explicit SecretServiceKeychain(std::chrono::milliseconds lookupLimit = defaultLookupLimit,
                                   std::chrono::milliseconds writeLimit = defaultWriteLimit);

    std::int32_t add(const std::string& service, const std::string& account,
                     const std::string& data) override;
    std::int32_t update(const std::string& service, const std::string& account,
                        const std::string& data) override;
    platform::KeychainLookup copyMatching(const std::string& service,
                                          const std::string& account) override;
    std::int32_t remove(const std::string& service, const std::string& account) override;

private:
    platform::KeychainLookup lookup(const std::string& service, const std::string& account,
                                    std::chrono::milliseconds limit);
    std::int32_t store(const std::string& service, const std::string& account,
                       const std::string& data);

    std::chrono::milliseconds lookupLimit_;
    std::chrono::milliseconds writeLimit_;
};

}  // namespace lanterra::desktop
