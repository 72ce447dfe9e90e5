// The in-memory login-item service: the shared contract, its presence by
// system version, and the record of the changes asked for.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/headless/services/HeadlessLoginItem.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/contracts/LoginItemServiceContract.h"

namespace lanterra::headless {

using namespace lanterra::platform;
namespace {

// Traits for the LoginItemServiceContract typed suite. make() builds a fresh Subject owning its
// own HeadlessPlatform, so contract tests share no state.
struct HeadlessLoginItemTraits {
    class Subject {
    public:
        // This dereferences without a check. It relies on the default system version, where
        // mainAppLoginItem is not null; below version 13 it would be null.
        LoginItemService& service() { return *platform.mainAppLoginItem(); }
        void refuseChanges() {
            // The same refusal is set for both register and unregister, so every change the
            // contract asks for fails.
            const Error refusal{"SMAppServiceErrorDomain", 1, "Operation not permitted", {}};
            platform.loginItemService().setRegisterError(refusal);
            platform.loginItemService().setUnregisterError(refusal);
        }

    private:
        HeadlessPlatform platform;
    };
    static std::unique_ptr<Subject> make() { return std::make_unique<Subject>(); }
};

// With the default version the main app item is the platform's own loginItemService. Version
// 13.0.0 still has it, and 12.7.6 gets nullptr.
TEST(HeadlessLoginItem, ExistsFromSystemVersion13On) {
    HeadlessPlatform platform;
    EXPECT_EQ(platform.mainAppLoginItem(), &platform.loginItemService());
    platform.processInfo().setOperatingSystemVersion({13, 0, 0});
    EXPECT_NE(platform.mainAppLoginItem(), nullptr);
    platform.processInfo().setOperatingSystemVersion({12, 7, 6});
    EXPECT_EQ(platform.mainAppLoginItem(), nullptr);
}

// registerItem succeeds even from requiresApproval and leaves the status enabled. The scripted
// unregister error leaves the status unchanged. Each change is recorded as "ok" on success or as
// the error's code ("22") on failure.
TEST(HeadlessLoginItem, RecordsEachChangeWithItsOutcome) {
    HeadlessPlatform platform;
    auto& service = platform.loginItemService();
    service.setStatus(LoginItemStatus::requiresApproval);
    EXPECT_EQ(service.registerItem(), std::nullopt);
    service.setUnregisterError(Error{"D", 22, "no", {}});
    EXPECT_TRUE(service.unregisterItem().has_value());
    EXPECT_EQ(service.status(), LoginItemStatus::enabled);
    EXPECT_THAT(platform.record().events(), ::testing::ElementsAre(Event{"loginItem.register", "ok"},
                                                          Event{"loginItem.unregister", "22"}));
}

}  // namespace
}  // namespace lanterra::headless

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, LoginItemServiceContract, headless::HeadlessLoginItemTraits);
}  // namespace lanterra::testsupport
