#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/FileManager.h"
#include "platform/desktop/mounts/DesktopMounts.h"
#include "platform/desktop/mounts/GvfsMounts.h"
#include "platform/desktop/mounts/VolumeInfo.h"

namespace lanterra::desktop {

// The file manager on Linux: mounted volumes from the kernel's mount table
// and GVfs (DesktopMounts), directory listings with POSIX calls, and those
// of GVfs mounts through GIO at the mount's own location.
class LinuxFileManager : public platform::FileManager {
public:
    using GvfsMountSource = DesktopMounts::GvfsMountSource;

    // With the mounts of the desktop platform, shared with its workspace.
    explicit LinuxFileManager(std::shared_ptr<DesktopMounts> mounts);
    // With mounts of its own: the process's mount table and GIO.
    LinuxFileManager();
    // Reads the mount table from `mountInfoPath` instead of the process's own
    // and asks `gvfsMounts` instead of GIO.
    explicit LinuxFileManager(std::string mountInfoPath, GvfsMountSource gvfsMounts = remoteGvfsMounts);

    // Linux has no one directory for shares: each is mounted where the
    // user, fstab or GVfs puts it.
    std::optional<std::string> volumesDirectoryPath() const override { return std::nullopt; }

    // A Linux desktop has no Applications folder: programs are where their
    // package put them. Downloads is the user's XDG download folder.
    std::vector<platform::Url> urlsForDirectory(platform::SearchPathDirectory directory, unsigned domains) override;
    bool isWritableFileAtPath(const std::string& path) override;
    bool fileExistsAtPath(const std::string& path) override;
    // Through GIO, into the desktop's trash can.
    std::optional<platform::Error> trashItemAtURL(const platform::Url& url) override;

    // A GVfs mount's root URI ("smb://nas/share/"), from GIO's list of mounts.
    std::optional<platform::Url> volumeURLForRemounting(const std::string& volumePath) const override;

    std::optional<std::vector<platform::UrlWithResources>> mountedVolumeURLs(
        const std::vector<platform::ResourceKey>& keys, unsigned options) override;

    // Safe to call from several threads at once. A folder of a GVfs mount
    // that volumes were last listed with is read through GIO
    // (GioDirectoryListing); any other with readdir, a stat only for a child
    // whose kind the file system does not report (a link, to learn what it
    // leads to, or a child of a file system that does not say).
    platform::Result<platform::DirectoryEntries> entriesOfDirectory(const platform::Url& directory,
                                                                    unsigned options) override;

private:
    // The kernel's volumes plus GVfs's remote ones; nothing when the mount
    // table cannot be read.
    std::optional<std::vector<VolumeInfo>> allVolumes() const;

    std::shared_ptr<DesktopMounts> mounts_;
};

}  // namespace lanterra::desktop
