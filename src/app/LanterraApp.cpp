#include "app/LanterraApp.h"

#include <memory>

#include "app/AppDelegate.h"
#include "platform/runtime/Platform.h"

namespace lanterra {

void LanterraApp::main() {
    auto& application = platform::current().application();
    // The application only refers to its delegate; this frame owns it until
    // the event loop returns.
    auto delegate = std::make_shared<AppDelegate>();
    application.setDelegate(delegate);
    application.setActivationPolicy(platform::ActivationPolicy::accessory);
    application.run();
}

}  // namespace lanterra
