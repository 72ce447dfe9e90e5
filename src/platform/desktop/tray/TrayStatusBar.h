#pragma once

#include <memory>

#include "platform/StatusBar.h"

namespace lanterra::desktop {

// The desktop's system tray as the status bar. Tray icons are square and
// sized by the tray, so every item fits its content whatever length is
// asked for.
class TrayStatusBar final : public platform::StatusBar {
public:
    std::shared_ptr<platform::StatusItem> statusItemWithLength(double length) override;
};

}  // namespace lanterra::desktop
