// The in-memory accessibility trust: the shared contract, and the record of
// prompt requests a test reads.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"
#include "support/contracts/AccessibilityTrustContract.h"

namespace lanterra::headless {

using namespace lanterra::platform;
namespace {

struct HeadlessTrustTraits {
    static std::vector<bool> reachableTrust() { return {true, false}; }
    class Subject {
    public:
        explicit Subject(bool trusted) { platform.accessibilityTrust().setTrusted(trusted); }
        AccessibilityTrust& trust() { return platform.accessibilityTrust(); }

    private:
        HeadlessPlatform platform;
    };
    static std::unique_ptr<Subject> make(bool trusted) { return std::make_unique<Subject>(trusted); }
};

TEST(HeadlessAccessibilityTrust, TrustedByDefaultAndRecordsOnlyPromptRequestsInOrder) {
    HeadlessPlatform platform;
    auto& trust = platform.accessibilityTrust();
    EXPECT_TRUE(trust.isProcessTrusted());
    EXPECT_TRUE(trust.isProcessTrustedWithOptions(false));
    EXPECT_EQ(platform.accessibilityTrust().promptCount(), 0u);

    platform.accessibilityTrust().setTrusted(false);
    EXPECT_FALSE(trust.isProcessTrustedWithOptions(true));
    platform.processLog().log("between");
    platform.accessibilityTrust().setTrusted(true);
    EXPECT_TRUE(trust.isProcessTrustedWithOptions(true));

    EXPECT_EQ(platform.accessibilityTrust().promptCount(), 2u);
    EXPECT_THAT(platform.record().events(), ::testing::ElementsAre(Event{"accessibility.prompt", "untrusted"},
                                                          Event{"log", "between"},
                                                          Event{"accessibility.prompt", "trusted"}));
}

}  // namespace
}  // namespace lanterra::headless

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, AccessibilityTrustContract, headless::HeadlessTrustTraits);
}  // namespace lanterra::testsupport
