#pragma once

namespace lanterra::platform {

// Whether this process may use the accessibility interface (to send
// keystrokes to other applications), and asking the user to allow it.
class AccessibilityTrust {
public:
    virtual ~AccessibilityTrust() = default;

    // True when the process may use the accessibility interface now.
    virtual bool isProcessTrusted() const = 0;
    // The same answer as isProcessTrusted(). With `prompt`, an untrusted
    // process also has the system lead the user to the setting that grants
    // it; the answer is the one from before the user acts on that prompt.
    virtual bool isProcessTrustedWithOptions(bool prompt) = 0;
};

}  // namespace lanterra::platform
