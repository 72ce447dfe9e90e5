#pragma once

#include <string>
#include <string_view>

#include "platform/values/DirectoryEntries.h"
#include "platform/values/Result.h"

namespace lanterra::desktop {

// Lists a folder of a GVfs mount through GIO, at the mount's own location
// (smb://nas/share/docs/), the way the desktop's file manager does. GVfs's
// FUSE bridge reports no kinds, so learning them through it costs a stat per
// child, each a round trip to the server; the enumeration brings the kind
// with the name. Each child is told by the name it has in the folder, the
// same name it has below the bridge. Blocks until the server has answered:
// call it off the main thread.
class GioDirectoryListing {
public:
    // The folder `relativePath` ("docs/2024", empty for the root) below the
    // mount whose root is at `rootUri`; `shownPath` is the folder's path
    // below the bridge, named in an error. Hidden children (dot files and
    // those the server marks hidden) are left out when `skipHidden`.
    static platform::Result<platform::DirectoryEntries> list(const std::string& rootUri,
                                                            std::string_view relativePath,
                                                            const std::string& shownPath, bool skipHidden);
};

}  // namespace lanterra::desktop
