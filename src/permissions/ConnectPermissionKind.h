#pragma once

#include <array>
#include <string>

namespace lanterra {

// The three permissions the utility needs to hand over to the Finder's
// Connect to Server dialog, in the order they are checked and shown.
enum class ConnectPermissionKind {
    accessibility,           // sending the Command-K keystroke
    finderAutomation,        // driving the Finder with Apple events
    systemEventsAutomation,  // driving System Events with Apple events
};

inline constexpr std::array<ConnectPermissionKind, 3> allConnectPermissionKinds{
    ConnectPermissionKind::accessibility,
    ConnectPermissionKind::finderAutomation,
    ConnectPermissionKind::systemEventsAutomation,
};

// The localised texts of a kind; a key without a text shows as the key.
std::string title(ConnectPermissionKind kind);
std::string detail(ConnectPermissionKind kind);
// The same for every kind.
std::string requestButtonTitle(ConnectPermissionKind kind);

}  // namespace lanterra
