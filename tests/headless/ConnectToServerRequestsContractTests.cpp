// The in-memory Connect to Server dialog against the contract every
// implementation keeps: a test plays the user typing and clicking Connect.

#include <algorithm>
#include <memory>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/services/HeadlessWorkspace.h"
#include "support/contracts/ConnectToServerRequestsContract.h"

namespace lanterra::headless {
namespace {

struct HeadlessConnectToServerRequestsTraits {
    class Subject {
    public:
        platform::ConnectToServerRequests& requests() { return *platform_.connectToServerRequests(); }
        void connect(const std::string& typed) { EXPECT_TRUE(platform_.connectToServerRequests()->connect(typed)); }
        std::vector<std::string> mountedWithoutTheProgram() {
            std::vector<std::string> urls;
            for (const auto& request : dynamic_cast<HeadlessWorkspace&>(platform_.workspace()).mountRequests())
                urls.push_back(request.url.string());
            return urls;
        }
        size_t connectsToldMounted() {
            const auto& outcomes = platform_.connectToServerRequests()->outcomes();
            return static_cast<size_t>(std::count(outcomes.begin(), outcomes.end(), platform::MountOutcome::mounted));
        }
        bool deliverUntil(const std::function<bool()>& condition) {
            platform_.clock().drain();
            return condition();
        }

    private:
        HeadlessPlatform platform_;
    };
    static std::unique_ptr<Subject> make() { return std::make_unique<Subject>(); }
};

}  // namespace
}  // namespace lanterra::headless

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, ConnectToServerRequestsContract,
                               headless::HeadlessConnectToServerRequestsTraits);
}  // namespace lanterra::testsupport
