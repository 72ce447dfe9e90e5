#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/MenuItem.h"

namespace lanterra {

// The status menu's restart and quit items, titled with the application's
// display name and decorated with a system symbol.
namespace OrvaneRelaunch {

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
