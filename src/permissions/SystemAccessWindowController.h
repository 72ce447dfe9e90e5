#pragma once

#include "platform/Object.h"

namespace lanterra {

// The window that explains and requests the permissions the utility needs.
// So far only the launch-time decision exists; the window itself, with its
// rows, is not built yet, so the decision opens nothing.
class SystemAccessWindowController final : public platform::Object {
public:
    // Called once at launch, before the auto-connect decision: decides with
    // ConnectPermissionChecker::shouldShowAccessWindowAtLaunch() whether the
    // window should open.
    void showIfNeededAtLaunch();
};

}  // namespace lanterra
