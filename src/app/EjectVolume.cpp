// The eject alternative of a mounted volume in the status menu.

#include <any>

#include "app/AppDelegate.h"
#include "autoconnect/KeepMounted.h"

namespace lanterra {

void AppDelegate::ejectVolume(platform::MenuItem* sender) {
    if (!sender) return;
    const auto* url = std::any_cast<platform::Url>(&sender->representedObject());
    if (!url) return;
    // Listings of the volume still on their way are given up: a share that
    // does not answer would hold them, and with them the lane its folders
    // are read in, after it is gone (and when it is mounted again).
    platform::current().backgroundWork().abandonLane(listingLane(*url));
    // The user wants it gone: its servers are not mounted again by
    // themselves.
    keepMounted->userWillEject(*url);
    // The failure goes to the log: the volume stays listed until it is gone,
    // and the menu shows that at its next opening.
    platform::current().workspace().unmountAndEjectDevice(
        *url, [keep = std::weak_ptr<KeepMounted>(keepMounted), volume = *url](std::optional<platform::Error> error) {
            if (!error) return;
            platform::current().processLog().log("Lanterra eject error: " + error->fullDescription());
            if (auto keepMountedNow = keep.lock()) keepMountedNow->ejectDidFail(volume);
        });
}

}  // namespace lanterra
