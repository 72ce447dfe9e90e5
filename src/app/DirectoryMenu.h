#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Menu.h"
#include "platform/RunLoop.h"
#include "platform/Url.h"

namespace lanterra {

// The submenu of a mounted volume or of a folder in one. It shows a
// placeholder until it has stayed open for a moment, then lists its
// directory once; the AppDelegate fills it and is its delegate.
class DirectoryMenu final : public platform::Menu {
public:
    explicit DirectoryMenu(std::string title = {});

    // The directory this submenu lists; set right after creation.
    std::optional<platform::Url> directoryURL;
    // The pending dwell timer while the submenu is open and not yet loaded.
    std::shared_ptr<platform::Timer> dwellTimer;
    // Set once the directory has been read into this submenu, whether the
    // read succeeded or not; never cleared.
    bool loaded = false;
};

}  // namespace lanterra
