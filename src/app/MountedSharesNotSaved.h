#pragma once

#include <string>
#include <vector>

#include "servers/ServerEntry.h"

namespace lanterra {

// The network shares mounted at `volumePaths` that no server in `saved`
// stands for (by the rule that takes a favourite off the menu while it is
// mounted), each as a new favourite not connected at launch: the address the
// share was mounted from, without user information, and the user name it
// was mounted with. No password comes with them; one can be added by editing
// the server. A share whose origin the system does not tell is left out, and
// two mounts of one address give one entry.
std::vector<ServerEntry> mountedSharesNotSaved(const std::vector<ServerEntry>& saved,
                                               const std::vector<std::string>& volumePaths);

}  // namespace lanterra
