// The About item of the status menu.

#include "app/AppDelegate.h"
#include "app/LanterraIntroUrl.h"
#include "install/about/OrvaneAppAbout.h"

namespace lanterra {

void AppDelegate::showAboutPanel() {
    // The panel's update button must not keep the delegate alive, and does
    // nothing once it is gone.
    std::weak_ptr<AppDelegate> weak = weakSelf();
    OrvaneAppAbout::show("Lanterra", lanterraIntroURL(), [weak] {
        if (auto self = weak.lock()) self->updaterController->checkForUpdates(nullptr);
    });
}

}  // namespace lanterra
