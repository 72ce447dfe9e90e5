/*
 * Builds a mount URL that carries credentials. `build` works only on the inputs it is given, and
 * `forServer` feeds it the parsed address and a keychain lookup.
 */
#include "servers/ServerMountUrl.h"

#include "servers/KeychainHelper.h"

namespace lanterra::ServerMountUrl {

std::optional<platform::Url> build(const std::optional<platform::UrlComponents>& components,
                                   std::string_view address, const std::string& username,
                                   const PasswordLookup& password, PlainUrlFallback fallback) {
    if (!components) {
        if (fallback == PlainUrlFallback::none) return std::nullopt;
        return platform::Url::parse(address);
    }
    // The credentials go into a copy, so the caller's components stay without them.
    platform::UrlComponents withCredentials = *components;
    if (!username.empty()) withCredentials.setUser(username);
    // Set with or without a user name: without one, the user information is
    // a colon and the password.
    if (const auto stored = password(); stored && !stored->empty()) withCredentials.setPassword(*stored);
    return withCredentials.url();
}

std::optional<platform::Url> forServer(const ServerEntry& entry, PlainUrlFallback fallback) {
    return build(platform::UrlComponents::parse(entry.address), entry.address, entry.username,
                 [&entry] { return KeychainHelper::loadPassword(entry.address); }, fallback);
}

}  // namespace lanterra::ServerMountUrl
