#pragma once

#include <string>

#include "platform/Image.h"
#include "platform/Url.h"

namespace lanterra::platform {

class Workspace {
public:
    virtual ~Workspace() = default;
    // Opens a file with its default application, a folder in the file
    // manager, a server URL with the system's handler. False when nothing
    // could open it.
    virtual bool openURL(const Url& url) = 0;
    // The icon of the file or folder at `path`, at its natural size.
    virtual Image iconForFile(const std::string& path) = 0;
};

}  // namespace lanterra::platform
