#pragma once

#include <optional>
#include <variant>

#include "platform/services/ShareMounting.h"
#include "platform/values/MountRequest.h"
#include "platform/values/ServerAddress.h"
#include "servers/ServerEntry.h"

namespace lanterra {

// What mounts a saved server: its address without user information, the
// user name (the entry's, else one written into the address) and the
// keychain item of its address, where its password is kept. The password
// itself stays in the keychain until the server asks for it, so no URL the
// program builds ever holds it.
namespace ServerMountRequest {

using Built = std::variant<platform::MountRequest, platform::ServerAddressProblem>;

// The request for `entry`, or why its address cannot be mounted.
Built forServer(const ServerEntry& entry);

// Asks the workspace to mount `entry`; `completion` (which may be empty)
// hears how the mount ended. An address that cannot be mounted is written
// to the process log with the reason, naming the address only when it holds
// no user information (which might hold a password), and ends as failed.
// A request that does not show its failure (`showsFailure` false) is for a
// mount the user did not ask for just now.
void mount(const ServerEntry& entry, platform::ShareMounting::MountCompletion completion = {},
           bool showsFailure = true);

}  // namespace ServerMountRequest

}  // namespace lanterra
