#include "platform/desktop/scripts/ScriptEnvironment.h"

#include <chrono>
#include <thread>

namespace lanterra::desktop {

void ScriptEnvironment::sleepOnThisThread(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void ScriptEnvironment::wait(double seconds) const {
    if (wait_ && seconds > 0) wait_(seconds);
}

void ScriptEnvironment::requestConnectToServer() const {
    // A copy: the handler may replace itself while it runs.
    if (auto handler = connectToServer_) handler();
}

}  // namespace lanterra::desktop
