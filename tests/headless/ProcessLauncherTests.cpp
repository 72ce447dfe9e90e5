// The in-memory process launcher: the shared contract, and the record of
// the programs started with their arguments.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>

#include "platform/headless/EventRecord.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/runtime/VirtualClock.h"
#include "platform/headless/services/HeadlessProcessLauncher.h"
#include "support/contracts/ProcessLauncherContract.h"

namespace lanterra::headless {

using namespace lanterra::platform;
namespace {

// Programs end as the test says, at once; a program that is not there is a
// launch failure the test scripts.
struct HeadlessProcessLauncherHarness {
    // Hands the contract the headless launcher; processes is built on record, which is declared
    // before it.
    ProcessLauncher& launcher() { return processes; }
    // The path encodes the status, so 3 gives "/usr/bin/exits-with-3"; setExitStatus scripts the
    // status that launch reports for that path.
    std::string programExitingWith(int status) {
        const std::string path = "/usr/bin/exits-with-" + std::to_string(status);
        processes.setExitStatus(path, status);
        return path;
    }
    // A launch failure carrying ENOENT is scripted for this one path only, so other paths still
    // launch.
    std::string missingProgram() {
        const std::string path = "/nonexistent/program";
        processes.setLaunchFailureFor(path, Error{"NSPOSIXErrorDomain", ENOENT, "No such file or directory", {}});
        return path;
    }
    // The VirtualClock serves as the contract's main queue, so completions are delivered through
    // it.
    MainQueue& mainQueue() { return *clock; }
    // Advancing by zero runs whatever is already due. The condition is then checked only once,
    // with no waiting loop, since programs here end at once.
    bool runUntil(const std::function<bool()>& condition) {
        clock->advance(0);
        return condition();
    }

    EventRecord record;
    HeadlessProcessLauncher processes{record};
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>([] { return false; });
};

// setLaunchFailure applies to every later launch, whatever the path. launches() still keeps the
// failed one with its arguments, and the "launch" record details hold only the paths, in call
// order.
TEST(HeadlessProcessLauncher, RecordsLaunchesAndAnswersTheFailureSet) {
    HeadlessPlatform platform;
    auto& launcher = platform.processLauncher();
    EXPECT_EQ(launcher.applicationOpenerPath(), "/usr/bin/open");
    EXPECT_EQ(launcher.launch("/bin/sh", {"-c", "true"}), std::nullopt);
    const Error missing{"NSPOSIXErrorDomain", 2, "No such file or directory", {}};
    platform.processLauncher().setLaunchFailure(missing);
    EXPECT_EQ(launcher.launch("/usr/bin/ditto", {}), missing);
    EXPECT_THAT(platform.processLauncher().launches(),
                ::testing::ElementsAre(LaunchedProcess{"/bin/sh", {"-c", "true"}}, LaunchedProcess{"/usr/bin/ditto", {}}));
    EXPECT_EQ(platform.record().details("launch"), (std::vector<std::string>{"/bin/sh", "/usr/bin/ditto"}));
}

}  // namespace
}  // namespace lanterra::headless

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, ProcessLauncherContract, headless::HeadlessProcessLauncherHarness);
}  // namespace lanterra::testsupport
