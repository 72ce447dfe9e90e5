#pragma once

// Accessibility trust as a test sets it; every prompt request is recorded.

#include "platform/services/AccessibilityTrust.h"
#include "platform/headless/EventRecord.h"

namespace lanterra::headless {

class HeadlessAccessibilityTrust final : public platform::AccessibilityTrust {
public:
    explicit HeadlessAccessibilityTrust(EventRecord& record) : record_(record) {}

    bool isProcessTrusted() const override { return trusted_; }
    // Records an "accessibility.prompt" event when `prompt` is set; the trust
    // itself changes only when a test changes it.
    bool isProcessTrustedWithOptions(bool prompt) override;

    // Whether the process is trusted (default true); prompts leave it as it is.
    void setTrusted(bool trusted) { trusted_ = trusted; }
    // How many times the program asked with the prompt option.
    size_t promptCount() const { return record_.details("accessibility.prompt").size(); }

private:
    EventRecord& record_;
    bool trusted_ = true;
};

}  // namespace lanterra::headless
