#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/desktop/mounts/SecretLookup.h"
#include "platform/desktop/mounts/SecretSave.h"
#include "platform/services/ShareMounting.h"
#include "platform/services/Workspace.h"
#include "platform/values/ServerAddress.h"

namespace lanterra::desktop {

class DefaultApplicationOpener;
class DesktopMounts;
class ShareMounter;
class VolumeUnmounter;

// Opening URLs with the desktop's default handlers, and freedesktop icon
// names for files and folders.
class DesktopWorkspace : public platform::Workspace, public platform::ShareMounting {
public:
    // With the mounts of the desktop platform, shared with its file manager.
    explicit DesktopWorkspace(std::shared_ptr<DesktopMounts> mounts);
    // With mounts of its own: the process's mount table.
    DesktopWorkspace();
    // Tells network mount points by the mount table at `mountInfoPath`.
    explicit DesktopWorkspace(std::string mountInfoPath);
    ~DesktopWorkspace() override;

    // A share URL (smb, sftp, ftp, dav, afp, nfs, ...) is mounted in this
    // process through GIO (ShareMounter). Anything else opens with the
    // desktop's default application (DefaultApplicationOpener). A URL that
    // carries a password is refused: no password travels in a URL.
    // Returns at once: true when the request was taken, false for a URL that
    // cannot be opened at all. Failures later are told to the user.
    // This user's processes, each with the folder of its program as its
    // bundle.
    std::vector<platform::RunningApplication> runningApplications() override;
    bool openURL(const platform::Url& url) override;
    // Mounts the share through GIO; a password kept in the secret store is
    // read (by the look-up set below) only when the server asks for one.
    void mountShare(const platform::MountRequest& request, MountCompletion completion) override;
    // Mounts the share at `address` through GIO, answering the server with
    // the user name and password the address carries: an address typed into
    // Connect to Server.
    void mountShare(const platform::ServerAddress& address, MountCompletion completion) override;
    // How passwords kept in the secret store are read, off the main thread.
    void setSecretLookup(SecretLookup lookup);
    // How a password the user asked to remember replaces the kept one, off
    // the main thread.
    void setSecretSave(SecretSave save);

    // A freedesktop icon name at 32 x 32: "folder" for a folder,
    // "folder-remote" for the mount point of a network volume (a share in
    // the mount table, or the root of a GVfs mount of a share), otherwise the
    // icon of the file's type as its name tells it. A share's mount point
    // is told by the mount table alone, without touching the share, so the
    // status menu can ask on the main thread; for any other path it looks
    // at the item's metadata once (which may wait on a share: ask off the
    // main thread) and never reads its contents. Safe from any thread.
    platform::Image iconForFile(const std::string& path) override;
    // As iconForFile(), with the kind given: nothing is looked at, neither
    // the item nor the mount table (as last read: the volumes' listing reads
    // it afresh). Safe from any thread, and from the main thread too.
    platform::Image iconForItem(const std::string& path, bool isDirectory) override;

    // The display name of the desktop's default application for folders,
    // looked up once (defaultFileManagerName).
    std::string fileManagerName() override;

    // Unmounts the volume at the file URL `url` (VolumeUnmounter).
    void unmountAndEjectDevice(const platform::Url& url, EjectCompletion completion) override;

private:
    std::shared_ptr<DesktopMounts> mounts_;
    std::unique_ptr<ShareMounter> shareMounter_;
    std::unique_ptr<DefaultApplicationOpener> opener_;
    std::unique_ptr<VolumeUnmounter> unmounter_;
    std::optional<std::string> fileManagerName_;
};

}  // namespace lanterra::desktop
