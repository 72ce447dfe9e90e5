// The in-memory system events against the contract every implementation
// keeps: the test tells what the system would.

#include <memory>

#include "platform/headless/HeadlessPlatform.h"
#include "support/contracts/SystemEventsContract.h"

namespace lanterra::headless {
namespace {

// Mount point of the one volume each subject registers; unmountVolume removes it and volumePath
// reports it.
const char* const kVolume = "/Volumes/Share";

// Traits for the system events contract: make() builds a fresh Subject, and each Subject owns its
// own headless platform.
struct HeadlessSystemEventsTraits {
    class Subject {
    public:
        Subject() {
            // Registers the volume with its remount URL at construction, so unmountVolume has a
            // volume to remove.
            VirtualVolume volume;
            volume.path = kVolume;
            volume.urlForRemounting = volumeShare();
            platform_.files().addVolume(volume);
        }
        platform::SystemEvents& events() { return *platform_.systemEvents(); }
        void sleep() {}  // the in-memory machine tells only the waking
        void wake() { platform_.systemEvents()->wake(); }
        // Only the network coming back is signalled; a call with false does nothing here.
        void changeNetwork(bool available) {
            if (available) platform_.systemEvents()->changeNetwork();
        }
        void unmountVolume() { platform_.files().removeVolume(kVolume); }
        std::string volumePath() { return kVolume; }
        platform::Url volumeShare() { return *platform::Url::parse("smb://nas/Share/"); }
        // Drains the main queue without moving time or firing timers, then checks the condition
        // once, with no retry.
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
// Runs every SystemEventsContract test on these traits under the Headless prefix.
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, SystemEventsContract, headless::HeadlessSystemEventsTraits);
}  // namespace lanterra::testsupport
