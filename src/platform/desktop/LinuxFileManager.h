#pragma once

#include <string>

#include "platform/FileManager.h"

namespace lanterra::desktop {

// The file manager on Linux: mounted volumes from the kernel's mount table
// and GVfs, directory listings with POSIX calls.
class LinuxFileManager : public platform::FileManager {
public:
    LinuxFileManager();
    // Reads the mount table from `mountInfoPath` instead of the process's own.
    explicit LinuxFileManager(std::string mountInfoPath);

    std::optional<std::vector<platform::UrlWithResources>> mountedVolumeURLs(
        const std::vector<platform::ResourceKey>& keys, unsigned options) override;

    platform::Result<std::vector<platform::UrlWithResources>> contentsOfDirectory(
        const platform::Url& directory, const std::vector<platform::ResourceKey>& keys,
        unsigned options) override;

    platform::Result<platform::ResourceValues> resourceValues(
        const platform::Url& url, const std::vector<platform::ResourceKey>& keys) override;

private:
    std::string mountInfoPath_;
};

}  // namespace lanterra::desktop
