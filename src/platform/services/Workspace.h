#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/values/Error.h"
#include "platform/windows/Image.h"
#include "platform/values/Url.h"

namespace lanterra::platform {

// An application running now, as the workspace lists it.
struct RunningApplication {
    // The bundle it was started from; nothing for a process without one.
    std::optional<Url> bundleURL;
};

class Workspace {
public:
    virtual ~Workspace() = default;
    // The applications of this user running now.
    virtual std::vector<RunningApplication> runningApplications() = 0;
    // Opens a file with its default application, a folder in the file
    // manager, a server URL with the system's handler. False when nothing
    // could open it.
    virtual bool openURL(const Url& url) = 0;
    // The name under which the user knows the application that shows
    // folders, for texts that send the user there ("Finder" on the platform
    // the utility was designed for; the desktop's file manager elsewhere).
    virtual std::string fileManagerName() = 0;
    // The icon of the file or folder at `path`, at its natural size.
    virtual Image iconForFile(const std::string& path) = 0;
    // The icon of the item at `path` whose kind a listing has already told,
    // at its natural size: chosen from the kind and the name, without
    // looking at the item again where the system can. By default the same as
    // iconForFile().
    virtual Image iconForItem(const std::string& path, bool isDirectory) {
        (void)isDirectory;
        return iconForFile(path);
    }

    // Called on the main thread once an eject has finished: no error when
    // the volume is gone, otherwise what stopped it.
    using EjectCompletion = std::function<void(std::optional<Error> error)>;
    // Unmounts and ejects the volume mounted at `url`. Returns at once; an
    // unmount can wait on a server that no longer answers, so its outcome
    // comes later through `completion`.
    virtual void unmountAndEjectDevice(const Url& url, EjectCompletion completion) = 0;
};

}  // namespace lanterra::platform
