#pragma once

#include <string>
#include <vector>

#include "servers/ServerEntry.h"

namespace lanterra {

// The saved-server list in the user defaults. No cache: every load reads
// the defaults afresh, every save replaces the whole list.
namespace ServerStore {

inline const std::string kServers = "AutoConnectServersV3";

// The stored list in stored order; empty when nothing usable is stored.
std::vector<ServerEntry> load();
// Replaces the stored list with `servers`, in their order.
void save(const std::vector<ServerEntry>& servers);

}  // namespace ServerStore
}  // namespace lanterra
