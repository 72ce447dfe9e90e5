#pragma once

#include <string>

#include "permissions/ConnectPermissionKind.h"

namespace lanterra {

// Tells whether each permission is granted, asks for it, and keeps one
// remembered flag saying whether everything was granted when last looked.
// Everything runs synchronously on the main thread; the automation probes
// send real events through the script runner and wait for their answers.
class ConnectPermissionChecker {
public:
    ConnectPermissionChecker() = delete;

    // The error number of an event the user has not permitted: the only
    // answer that makes an automation permission count as refused.
    static constexpr long appleEventNotAuthorized = -1743;

    // The user-defaults key of the remembered flag: true once everything was
    // seen granted. Absent (read as false) until first written.
    inline static const std::string allGrantedFlagKey = "ConnectPermissionsAllGranted";

    static bool isGranted(ConnectPermissionKind kind);
    // Checks the kinds in order and stops at the first one not granted, so
    // no event is sent when accessibility is missing, and System Events is
    // not asked when the Finder refused.
    static bool hasAllPermissions();
    // Whether the system access window should open at launch: when
    // accessibility is missing (no event sent, flag not read); else not when
    // the remembered flag is true (no event sent); else when any permission
    // is missing. Never writes the flag.
    static bool shouldShowAccessWindowAtLaunch();
    // Stores hasAllPermissions() as the remembered flag, false as well as true.
    static void syncGrantedFlag();
    // Asks the system to grant `kind`; the outcome is learnt by checking again.
    static void request(ConnectPermissionKind kind);
};

}  // namespace lanterra
