#pragma once

#include "platform/Object.h"

namespace lanterra {

// The window that keeps the saved-server list. Not built yet: the delegate
// only owns it from launch on.
class AutoConnectSettingsWindowController final : public platform::Object {};

}  // namespace lanterra
