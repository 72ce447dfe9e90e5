#pragma once

#include <memory>
#include <string>

#include "platform/Workspace.h"

namespace lanterra::desktop {

class MountTableCache;

// Opening URLs with the desktop's default handlers, and freedesktop icon
// names for files and folders.
class DesktopWorkspace : public platform::Workspace {
public:
    DesktopWorkspace();
    // Tells network mount points by the mount table at `mountInfoPath`.
    explicit DesktopWorkspace(std::string mountInfoPath);
    ~DesktopWorkspace() override;

    // Hands the URL to the desktop (file URLs open as local files); its answer.
    // A URL that carries a password (smb://user:secret@nas/Share, also with
    // an empty one) is refused: false, and nothing is logged.
    bool openURL(const platform::Url& url) override;

    // A freedesktop icon name at 32 x 32: "folder" for a folder,
    // "folder-remote" for the mount point of a network volume (a share in
    // the mount table, or a GVfs mount's root), otherwise the
    // icon of the file's type as its name tells it. A share's mount point
    // is told by the mount table alone, without touching the share, so the
    // status menu can ask on the main thread; for any other path it looks
    // at the item's metadata once (which may wait on a share: ask off the
    // main thread) and never reads its contents. Safe from any thread.
    platform::Image iconForFile(const std::string& path) override;

    // Not built yet: completes with an error saying so.
    void unmountAndEjectDevice(const platform::Url& url, EjectCompletion completion) override;

private:
    std::unique_ptr<MountTableCache> mounts_;
};

}  // namespace lanterra::desktop
