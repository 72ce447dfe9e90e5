#include "platform/desktop/services/system/DesktopAccessibilityTrust.h"

#include <gtest/gtest.h>

#include "support/contracts/AccessibilityTrustContract.h"

namespace lanterra::desktop {
namespace {

// The desktop gates nothing: it can only be trusted.
struct DesktopTrustTraits {
    static std::vector<bool> reachableTrust() { return {true}; }
    class Subject {
    public:
        platform::AccessibilityTrust& trust() { return trust_; }

    private:
        DesktopAccessibilityTrust trust_;
    };
    static std::unique_ptr<Subject> make(bool /*trusted*/) { return std::make_unique<Subject>(); }
};

}  // namespace
}  // namespace lanterra::desktop

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, AccessibilityTrustContract, desktop::DesktopTrustTraits);
}  // namespace lanterra::testsupport
