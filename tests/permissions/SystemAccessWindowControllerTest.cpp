// The system access window controller: the launch-time decision.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "permissions/SystemAccessWindowController.h"
#include "platform/headless/HeadlessPlatform.h"

namespace lanterra {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SystemAccessWindowControllerTest : public ::testing::Test {
protected:
    headless::HeadlessPlatform platform;
    std::shared_ptr<SystemAccessWindowController> controller = std::make_shared<SystemAccessWindowController>();
};

// At launch the controller decides as the checker's launch decision does:
// the probes go out only when accessibility is trusted and the flag does
// not already say everything was granted.
TEST_F(SystemAccessWindowControllerTest, AtLaunchProbesOnlyWhatTheLaunchDecisionNeeds) {
    platform.presetDefault("ConnectPermissionsAllGranted", platform::Value(true));
    controller->showIfNeededAtLaunch();
    EXPECT_THAT(platform.executedScripts(), IsEmpty());

    platform.presetDefault("ConnectPermissionsAllGranted", platform::Value(false));
    platform.setAccessibilityTrusted(false);
    controller->showIfNeededAtLaunch();
    EXPECT_THAT(platform.executedScripts(), IsEmpty());

    platform.setAccessibilityTrusted(true);
    controller->showIfNeededAtLaunch();
    EXPECT_THAT(platform.executedScripts(), ElementsAre("tell application \"Finder\" to return name",
                                                        "tell application \"System Events\" to return name"));
    EXPECT_THAT(platform.events("defaults.set"), IsEmpty());
}

}  // namespace
}  // namespace lanterra
