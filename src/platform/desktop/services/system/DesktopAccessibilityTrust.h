#pragma once

#include "platform/services/AccessibilityTrust.h"

namespace lanterra::desktop {

// Linux desktops gate neither the accessibility interface nor the events
// the program sends through it: every process is trusted, and there is no
// setting to lead the user to, so a prompt request shows nothing.
class DesktopAccessibilityTrust final : public platform::AccessibilityTrust {
public:
    bool isProcessTrusted() const override { return true; }
    bool isProcessTrustedWithOptions(bool /*prompt*/) override { return true; }
};

}  // namespace lanterra::desktop
