#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/menus/Menu.h"
#include "platform/runtime/RunLoop.h"
#include "platform/values/Url.h"

namespace lanterra {

// The submenu of a mounted volume or of a folder in one. It shows a
// placeholder until it has stayed open for a moment, then has its directory
// read off the main thread and shows what was read, once; the AppDelegate
// fills it and is its delegate.
class DirectoryMenu final : public platform::Menu {
public:
    explicit DirectoryMenu(std::string title = {});

    // The directory this submenu lists; set right after creation.
    std::optional<platform::Url> directoryURL;
    // The volume the directory lies on, when known. Listings of one volume
    // are read one at a time, so a volume that stops answering keeps one
    // reader busy, not all of them.
    std::optional<platform::Url> volumeURL;
    // The pending dwell timer while the submenu is open and not yet loaded.
    std::shared_ptr<platform::Timer> dwellTimer;
    // Set once the directory's listing has been put into this submenu,
    // whether the read succeeded or not; never cleared.
    bool loaded = false;

    // The listing this submenu waits for, from the end of the dwell until
    // the listing arrives. Closing the submenu clears it: a listing that
    // arrives then is not put into the submenu. A listing fetched ahead,
    // for a host that cannot refresh an open menu, is put into the submenu
    // whenever it arrives, open or not.
    struct ListingRequest {
        bool prefetched = false;
    };
    std::shared_ptr<ListingRequest> awaitedListing;
    // While the listing is awaited: fires when it has taken long enough to
    // say that the share is not responding.
    std::shared_ptr<platform::Timer> stallTimer;
};

}  // namespace lanterra
