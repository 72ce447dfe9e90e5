/*
 * Answers trust from the test's flag, recording the answer given whenever a prompt is asked for.
 */
#include "platform/headless/services/HeadlessAccessibilityTrust.h"

namespace lanterra::headless {

bool HeadlessAccessibilityTrust::isProcessTrustedWithOptions(bool prompt) {
    const bool trusted = trusted_;
    if (prompt) record_.record("accessibility.prompt", trusted ? "trusted" : "untrusted");
    return trusted;
}

}  // namespace lanterra::headless
