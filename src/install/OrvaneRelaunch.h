#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/menus/MenuItem.h"

namespace lanterra {

// The status menu's restart and quit items, titled with the application's
// display name and decorated with a system symbol, and the restart itself.
namespace OrvaneRelaunch {

// How long the relaunch waits for the instance lock at most, in seconds.
inline constexpr int lockWaitSeconds = 10;

// The shell line that waits until this instance has let go, then has
// `openerPath` open the bundle at `bundlePath` again, in the background so
// that the shell itself ends at once. Without an instance lock it waits
// until process `processIdentifier` has gone:
//   (while /bin/kill -0 812 2>/dev/null; do /bin/sleep 0.1; done; /usr/bin/open '/Applications/Lanterra.app') &
// With one (`instanceLockPath`), it waits until the lock is free, at most
// lockWaitSeconds, and not for the process: a process whose thread is stuck
// on a share that stopped answering can take long to end, but it lets go of
// the lock first thing.
//   (/usr/bin/flock -w 10 '/run/user/1000/lanterra.lock' /bin/true; /usr/bin/lanterra '/usr') &
std::string relaunchCommandLine(int processIdentifier, const std::string& openerPath, const std::string& bundlePath,
                                const std::optional<std::string>& instanceLockPath = std::nullopt);

// Hands the line above, for this process and its bundle, to a detached
// /bin/sh and asks the application to terminate (also when the shell could
// not be started).
void relaunchCurrentApp();

// "Restart <name>" (from "menu.restart_format"), no key equivalent, with the
// symbol "arrow.clockwise.circle" when the system has it.
std::shared_ptr<platform::MenuItem> restartMenuItem(const std::string& appDisplayName,
                                                    const std::shared_ptr<platform::Object>& target,
                                                    const platform::Selector& action);

// "Quit <name>" (from "menu.quit_format") answering Command with
// `keyEquivalent`, with the symbol `symbolName` when one is given and the
// system has it.
std::shared_ptr<platform::MenuItem> quitMenuItem(const std::string& appDisplayName,
                                                 const std::shared_ptr<platform::Object>& target,
                                                 const platform::Selector& action,
                                                 const std::string& keyEquivalent = "",
                                                 std::optional<std::string> symbolName = "power");

}  // namespace OrvaneRelaunch
}  // namespace lanterra
