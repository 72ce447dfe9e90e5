// The application contract against the headless application.

#include "support/contracts/ApplicationContract.h"

#include "platform/headless/HeadlessPlatform.h"

namespace lanterra::headless {
namespace {

struct HeadlessApplicationDriver {
    HeadlessPlatform platform;

    platform::Application& application() { return platform.application(); }
    void switchToTheApplication() { platform.application().setActive(true); }
    void runMainQueue() { platform.clock().drain(); }
};

}  // namespace
}  // namespace lanterra::headless

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, ApplicationContract, headless::HeadlessApplicationDriver);
}  // namespace lanterra::testsupport
