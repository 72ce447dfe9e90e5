#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/menus/MenuItem.h"

namespace lanterra {

// The status menu's restart and quit items, titled with the application's
// display name and decorated with a system symbol, and the restart itself.
namespace OrvaneRelaunch {

// The shell line that waits until process `processIdentifier` has gone,
// then has `openerPath` open the bundle at `bundlePath` again, in the
// background so that the shell itself ends at once:
//   (while /bin/kill -0 812 2>/dev/null; do /bin/sleep 0.1; done; /usr/bin/open '/Applications/Lanterra.app') &
std::string relaunchCommandLine(int processIdentifier, const std::string& openerPath, const std::string& bundlePath);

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
