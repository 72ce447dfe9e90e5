#pragma once

#include <string>

#include "platform/Object.h"

namespace lanterra {

// The window that explains and requests the permissions the utility needs.
// Only the launch-time check's first step exists so far: no window yet.
class SystemAccessWindowController final : public platform::Object {
public:
    // True once every permission has been seen granted.
    inline static const std::string allGrantedKey = "ConnectPermissionsAllGranted";

    // Called once at launch. Reads whether every permission was granted
    // before; probing the permissions and opening the window are not built
    // yet, so nothing is shown.
    void showIfNeededAtLaunch();
};

}  // namespace lanterra
