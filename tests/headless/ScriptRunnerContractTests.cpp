// The in-memory script runner against the contract every script runner
// keeps. Here the outside world is what the test scripts.

#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"
#include "support/contracts/ScriptRunnerContract.h"

namespace lanterra::headless {

using namespace lanterra::platform;
namespace {

// Traits for the ScriptRunnerContract typed suite. makeRunner gives each contract test a Runner
// with its own platform.
struct HeadlessScriptTraits {
    class Runner {
    public:
        std::unique_ptr<AppleScript> make(const std::string& source) { return platform.makeAppleScript(source); }
        // Scripts an answer for exactly the source the contract runs, for example "tell
        // application \"Finder\" to return name", which returns the name as a string descriptor.
        void provideApplication(const std::string& name) {
            platform.scripts().answer("tell application \"" + name + "\" to return name",
                                  ScriptOutcome{EventDescriptor::string(name), std::nullopt});
        }
        // The source text embeds the number, so -1743 gives "a script failing with -1743". Its
        // outcome has no result and an error carrying that number.
        std::string failingSource(long number) {
            const std::string source = "a script failing with " + std::to_string(number);
            ScriptErrorInfo error;
            error.errorNumber = number;
            error.message = "Failed as the test asked.";
            platform.scripts().answer(source, ScriptOutcome{std::nullopt, error});
            return source;
        }

    private:
        HeadlessPlatform platform;
    };
    static std::unique_ptr<Runner> makeRunner() { return std::make_unique<Runner>(); }
};

}  // namespace
}  // namespace lanterra::headless

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, ScriptRunnerContract, headless::HeadlessScriptTraits);
}  // namespace lanterra::testsupport
