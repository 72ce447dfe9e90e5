#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/values/Url.h"
#include "platform/values/UrlComponents.h"
#include "servers/ServerEntry.h"

namespace lanterra {

// The URL that mounts a saved server: its address as stored, with the user
// name and the keychain password in the user-information part. The URL
// carries a password, so it is only ever handed to the workspace, never
// logged or shown.
namespace ServerMountUrl {

// Whether an address that cannot be taken apart into URL components may
// still be opened as it stands, without credentials.
enum class PlainUrlFallback { allowed, none };

using PasswordLookup = std::function<std::optional<std::string>()>;

// The mount URL from an address already parsed: `components` is what the
// address parsed into (nothing when it did not). The user name is set when
// not empty, the password (asked of `password` only then) when present and
// not empty. Without components, the address itself is the URL when
// `fallback` allows it and it is one; otherwise nothing.
std::optional<platform::Url> build(const std::optional<platform::UrlComponents>& components,
                                   std::string_view address, const std::string& username,
                                   const PasswordLookup& password, PlainUrlFallback fallback);

// For `entry`, with the password the keychain holds for its address.
std::optional<platform::Url> forServer(const ServerEntry& entry, PlainUrlFallback fallback);

}  // namespace ServerMountUrl

}  // namespace lanterra
