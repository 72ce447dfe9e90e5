/*
 * Answers the platform's file questions on Linux from one shared DesktopMounts object: volume
 * lists come from it, and so does the choice of how to read a folder. entriesOfDirectory first
 * asks mounts_ whether the path lies inside a GVfs mount with a URI and, if so, hands the listing
 * to GioDirectoryListing. Otherwise it reads the folder with readdir into entries sized ahead by
 * ListingReserve. Names that are not valid UTF-8 keep their raw bytes as the key but are shown
 * with replacement text. Downloads lookup, writability, existence and trashing are single calls to
 * the system or GIO.
 */
#include "platform/desktop/services/files/LinuxFileManager.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <gio/gio.h>

#include <cerrno>
#include <memory>

#include "platform/text/Text.h"
#include "platform/desktop/mounts/GvfsMounts.h"
#include "platform/desktop/mounts/MountInfo.h"
#include "platform/desktop/mounts/VolumeInfo.h"
#include "platform/desktop/services/files/GioDirectoryListing.h"
#include "platform/desktop/services/files/ListingReserve.h"
#include "platform/desktop/services/files/PosixError.h"

namespace lanterra::desktop {

using platform::ResourceKey;
using platform::ResourceValues;
using platform::Result;
using platform::Url;
using platform::UrlWithResources;

namespace {

// Which of the resource keys a caller asked for.
struct WantedKeys {
    bool volumeIsLocal = false;
    bool volumeLocalizedName = false;
    bool volumeName = false;
    bool isDirectory = false;
    bool localizedName = false;
    bool name = false;

    // A key listed twice just sets its flag again; an empty list leaves every flag false, so no
    // value is filled in.
    explicit WantedKeys(const std::vector<ResourceKey>& keys) {
        for (ResourceKey key : keys) {
            switch (key) {
                case ResourceKey::volumeIsLocal: volumeIsLocal = true; break;
                case ResourceKey::volumeLocalizedName: volumeLocalizedName = true; break;
                case ResourceKey::volumeName: volumeName = true; break;
                case ResourceKey::isDirectory: isDirectory = true; break;
                case ResourceKey::localizedName: localizedName = true; break;
                case ResourceKey::name: name = true; break;
            }
        }
    }
};

void setVolumeValues(ResourceValues& values, const WantedKeys& wanted, const VolumeInfo& volume) {
    if (wanted.volumeIsLocal) values.volumeIsLocal = volume.isLocal();
    if (wanted.volumeLocalizedName) values.volumeLocalizedName = volume.localizedName;
    if (wanted.volumeName) values.volumeName = volume.name;
}

// Sets name and localized name to the same shown text, moved into the last.
void setNames(ResourceValues& values, const WantedKeys& wanted, std::string shown) {
    // The copy into localizedName must come before the move into name, or localizedName would
    // receive a moved-from string.
    if (wanted.localizedName && wanted.name) values.localizedName = shown;
    if (wanted.name) values.name = std::move(shown);
    else if (wanted.localizedName) values.localizedName = std::move(shown);
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// The next child of `dir` worth listing: "." and "..", and hidden files
// when `skipHidden`, are passed over. Null at the end; errno tells a failed
// read from the end.
const dirent* nextChild(DIR* dir, bool skipHidden) {
    for (;;) {
        // errno is cleared before each readdir because a null result means both end and failure; a
        // value left over from an earlier call would otherwise turn a normal end into an error.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) return nullptr;
        const char* name = entry->d_name;
        if (name[0] != '.') return entry;
        // "." and ".." are always skipped; a name like ".profile" is returned only when skipHidden
        // is false.
        if (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')) continue;
        if (!skipHidden) return entry;
    }
}

}  // namespace

LinuxFileManager::LinuxFileManager(std::shared_ptr<DesktopMounts> mounts) : mounts_(std::move(mounts)) {}

LinuxFileManager::LinuxFileManager() : LinuxFileManager(std::make_shared<DesktopMounts>()) {}

LinuxFileManager::LinuxFileManager(std::string mountInfoPath, GvfsMountSource gvfsMounts)
    : LinuxFileManager(std::make_shared<DesktopMounts>(std::move(mountInfoPath), std::move(gvfsMounts))) {}

std::optional<platform::Url> LinuxFileManager::volumeURLForRemounting(const std::string& volumePath) const {
    return mounts_->shareUrl(volumePath);
}

std::optional<std::vector<VolumeInfo>> LinuxFileManager::allVolumes() const { return mounts_->volumes(); }

std::optional<std::vector<UrlWithResources>> LinuxFileManager::mountedVolumeURLs(
    const std::vector<ResourceKey>& keys, unsigned options) {
    // An unreadable mount table makes the whole answer empty (nullopt), not an empty list.
    auto volumes = allVolumes();
    if (!volumes) return std::nullopt;

    const WantedKeys wanted(keys);
    const bool skipHidden = (options & platform::VolumeEnumerationOptions::skipHiddenVolumes) != 0;
    std::vector<UrlWithResources> result;
    result.reserve(volumes->size());
    for (const auto& volume : *volumes) {
        if (skipHidden && volume.kind == MountKind::hidden) continue;
        ResourceValues values;
        setVolumeValues(values, wanted, volume);
        // A mounted volume's root is a directory, so no stat is needed to say so.
        if (wanted.isDirectory) values.isDirectory = true;
        // A volume's root shows under the volume's own name.
        setNames(values, wanted, volume.localizedName);
        result.push_back({Url::fileUrl(volume.mountPoint, true), std::move(values)});
    }
    return result;
}

Result<platform::DirectoryEntries> LinuxFileManager::entriesOfDirectory(const Url& directory, unsigned options) {
    if (!directory.isFileUrl()) return posixError(EINVAL, directory.string());
    const std::string path = directory.path();
    const bool skipHidden = (options & platform::DirectoryEnumerationOptions::skipsHiddenFiles) != 0;

    // A folder of a GVfs mount is read at the mount's own location: its FUSE
    // bridge would need a stat of every child to tell folders from files.
    if (auto mount = mounts_->gvfsMountHolding(path); mount && !mount->uri.empty()) {
        // For mount path "/m" and path "/m/docs/2024", substr gives "/docs/2024" and the loop
        // strips it to "docs/2024"; the mount root "/m" itself gives "", which GioDirectoryListing
        // reads as the root.
        std::string_view relative = std::string_view(path).substr(mount->path.size());
        while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
        return GioDirectoryListing::list(mount->uri, relative, path, skipHidden);
    }

    std::unique_ptr<DIR, DirCloser> dir(::opendir(path.c_str()));
    if (!dir) return posixError(errno, path);
    // The descriptor serves fstat, fstatfs and every fstatat below, so children are looked up
    // relative to the folder already opened rather than by rebuilding paths.
    const int fd = ::dirfd(dir.get());

    platform::DirectoryEntries entries;
    struct stat directoryStat {};
    struct statfs fileSystem {};
    // Room is reserved only when both stats succeed; without them the entries simply grow as they
    // are added.
    if (::fstat(fd, &directoryStat) == 0 && ::fstatfs(fd, &fileSystem) == 0) {
        const auto reserve = ListingReserve::forDirectory(directoryStat.st_size,
                                                          static_cast<std::int64_t>(fileSystem.f_type));
        entries.reserve(reserve.entries, reserve.nameBytes);
    }

    // Kept outside the loop so its buffer is reused from one invalid name to the next.
    std::string shown;  // a name with its invalid UTF-8 replaced, when it has any
    for (;;) {
        const dirent* entry = nextChild(dir.get(), skipHidden);
        if (entry == nullptr) {
            // A failed read ends the listing with an error, and the entries gathered so far are
            // dropped.
            if (errno != 0) return posixError(errno, path);
            break;
        }
        const char* name = entry->d_name;

        // The kind comes from the directory entry; only a symbolic link (to
        // learn what it leads to) or a file system that does not say needs
        // a stat. A link that leads nowhere counts as a file.
        bool isDirectory = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat childStat {};
            // Flag 0 makes fstatat follow a link; a dangling link fails the stat and so becomes
            // false.
            isDirectory = ::fstatat(fd, name, &childStat, 0) == 0 && S_ISDIR(childStat.st_mode);
        }

        const std::string_view rawName(name);
        // The key is always the raw on-disk name, so a child whose name is replaced for display
        // can still be reached by its real bytes.
        if (platform::isValidUtf8(rawName)) {
            entries.addNamedAsFile(rawName, isDirectory);
            continue;
        }
        shown = platform::replacingInvalidUtf8(rawName);
        platform::DirectoryEntries::Values values;
        values.isDirectory = isDirectory;
        values.localizedName = shown;
        values.name = shown;
        entries.add(rawName, values);
    }
    return entries;
}

std::vector<platform::Url> LinuxFileManager::urlsForDirectory(platform::SearchPathDirectory directory,
                                                             unsigned domains) {
    // Only the downloads folder in the user domain is answered; any other folder or domain gives
    // an empty list.
    if (directory != platform::SearchPathDirectory::downloads || (domains & platform::SearchPathDomainMask::user) == 0)
        return {};
    const char* downloads = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
    // A missing XDG value (null) or one that is not an absolute path gives no URL.
    if (!downloads || downloads[0] != '/') return {};
    return {platform::Url::fileUrl(downloads, true)};
}

bool LinuxFileManager::isWritableFileAtPath(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

bool LinuxFileManager::fileExistsAtPath(const std::string& path) {
    struct stat status {};
    // lstat does not follow links, so a link that leads nowhere still counts as existing.
    return ::lstat(path.c_str(), &status) == 0;
}

std::optional<platform::Error> LinuxFileManager::trashItemAtURL(const platform::Url& url) {
    const std::string path = url.path();
    GFile* file = g_file_new_for_path(path.c_str());
    GError* failure = nullptr;
    const bool trashed = g_file_trash(file, nullptr, &failure);
    // The GFile is released before any error is built; failure stays alive until its code and
    // message have been read.
    g_object_unref(file);
    if (trashed) return std::nullopt;
    platform::Error error{"GIOErrorDomain", failure ? failure->code : 0,
                          failure ? failure->message : "The item could not be moved to the Trash.",
                          {{"NSFilePath", path}}};
    // Freed only after error has read failure's code and message.
    if (failure) g_error_free(failure);
    return error;
}

}  // namespace lanterra::desktop
