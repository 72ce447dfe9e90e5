#include "platform/desktop/scripts/ScriptEnvironment.h"

namespace lanterra::desktop {

void ScriptEnvironment::requestConnectToServer(double pause) const {
    if (pause <= 0 || !later_) {
        connectToServerNow();
        return;
    }
    // The environment may be gone by then (the runner with it): then the
    // request is dropped.
    later_(pause, [weak = weak_from_this()] {
        if (auto environment = weak.lock()) environment->connectToServerNow();
    });
}

void ScriptEnvironment::connectToServerNow() const {
    // A copy: the handler may replace itself while it runs.
    if (auto handler = connectToServer_) handler();
}

}  // namespace lanterra::desktop
