#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/values/DirectoryEntries.h"
#include "platform/values/Error.h"
#include "platform/values/Result.h"
#include "platform/values/Url.h"

namespace lanterra::platform {

enum class ResourceKey {
    volumeIsLocal,
    volumeLocalizedName,
    volumeName,
    isDirectory,
    localizedName,
    name,
};

// The values read for a URL; a key that was not asked for, or that has no
// value for this item, is absent.
struct ResourceValues {
    std::optional<bool> volumeIsLocal;
    std::optional<std::string> volumeLocalizedName;
    std::optional<std::string> volumeName;
    std::optional<bool> isDirectory;
    std::optional<std::string> localizedName;
    std::optional<std::string> name;

    bool operator==(const ResourceValues&) const = default;
};

// A URL reported by the file manager with the resource values that were
// prefetched for it, or the error that reading them gave.
struct UrlWithResources {
    Url url;
    Result<ResourceValues> values;
};

namespace VolumeEnumerationOptions {
inline constexpr unsigned skipHiddenVolumes = 1u << 1;
}
namespace DirectoryEnumerationOptions {
inline constexpr unsigned skipsHiddenFiles = 1u << 2;
}

// Standard directories the file manager can name.
enum class SearchPathDirectory { applications, downloads };
namespace SearchPathDomainMask {
inline constexpr unsigned user = 1u << 0;
inline constexpr unsigned local = 1u << 1;
inline constexpr unsigned network = 1u << 2;
inline constexpr unsigned system = 1u << 3;
inline constexpr unsigned all = 0x0ffffu;
}  // namespace SearchPathDomainMask

class FileManager {
public:
    virtual ~FileManager() = default;

    // The standard `directory` in each of the domains of `domains`, most
    // specific first; empty where the system has none (a Linux desktop has
    // no Applications folder).
    virtual std::vector<Url> urlsForDirectory(SearchPathDirectory directory, unsigned domains) = 0;
    // Whether this process may write the item at `path`.
    virtual bool isWritableFileAtPath(const std::string& path) = 0;
    // Whether something is at `path` (a dangling link counts).
    virtual bool fileExistsAtPath(const std::string& path) = 0;
    // Moves the item at `url` to the Trash; the error when it could not.
    virtual std::optional<Error> trashItemAtURL(const Url& url) = 0;

    // The mounted volumes with `keys` prefetched, in the system's order; no
    // list at all when the system gives no answer.
    virtual std::optional<std::vector<UrlWithResources>> mountedVolumeURLs(
        const std::vector<ResourceKey>& keys, unsigned options) = 0;

    // The immediate children of `directory`, each with its kind and names
    // (is-directory, localized name and name), or the error that listing it
    // gave. All that choosing which children to show needs, without a URL or
    // a record per child. A child that is a symbolic link is what the link
    // leads to (a folder when it leads to one); a link that leads nowhere is
    // a file. The only option that applies is skipsHiddenFiles.
    virtual Result<DirectoryEntries> entriesOfDirectory(const Url& directory, unsigned options) = 0;

    // The directory in which the system mounts network shares, each under
    // its share name ("/Volumes/Share"). Nothing where shares are mounted
    // wherever the user chooses (a Linux desktop): a share's mount point is
    // then only known to bear its name.
    virtual std::optional<std::string> volumesDirectoryPath() const { return "/Volumes"; }

    // The URL of the share mounted at `volumePath` as the component that
    // mounted it names it ("smb://nas/share/"), where the mount point's own
    // name does not say which share it is (a GVfs mount under
    // "$XDG_RUNTIME_DIR/gvfs/smb-share:server=nas,share=share"). Known from
    // the system's list of mounts, never read from the volume. Nothing for
    // any other volume.
    virtual std::optional<Url> volumeURLForRemounting(const std::string& volumePath) const {
        (void)volumePath;
        return std::nullopt;
    }
};

}  // namespace lanterra::platform
