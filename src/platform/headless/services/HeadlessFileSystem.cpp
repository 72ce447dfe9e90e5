/*
 * Keeps an in-memory tree of files and folders keyed by absolute path, plus a list of volumes, and
 * answers the file-manager calls from them. Paths are normalized first; each node lists its
 * children's full paths, and ensureDirectory creates missing parents, so every added path hangs
 * from the root. Folders a test registers with useRealDirectory are listed and checked on disk
 * instead. A listing is counted and recorded per path, and a preset listing error for that path
 * wins over both the tree and the disk. Errors are built in the Cocoa domain with a POSIX error
 * underneath.
 */
#include "platform/headless/services/HeadlessFileSystem.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace lanterra::headless {

namespace {

// The root keeps "/" as its name and a path without a slash comes back whole; "/Volumes/Share"
// gives "Share".
std::string lastComponent(const std::string& path) {
    if (path == "/") return path;
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A path directly under the root, such as "/Volumes", and a path without a slash both give "/";
// "/a/b" gives "/a".
std::string parentPath(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return "/";
    return path.substr(0, slash);
}

// A leading dot marks a hidden name; the empty name is not hidden.
bool isHiddenName(std::string_view name) { return !name.empty() && name.front() == '.'; }

// Only the values of the keys asked for are reported.
ResourceValues selected(const ResourceValues& all, const std::vector<ResourceKey>& keys) {
    // Starts empty, so every field not named in `keys` stays unset; a key listed twice copies the
    // same field again.
    ResourceValues values;
    for (auto key : keys) {
        switch (key) {
            case ResourceKey::volumeIsLocal: values.volumeIsLocal = all.volumeIsLocal; break;
            case ResourceKey::volumeLocalizedName: values.volumeLocalizedName = all.volumeLocalizedName; break;
            case ResourceKey::volumeName: values.volumeName = all.volumeName; break;
            case ResourceKey::isDirectory: values.isDirectory = all.isDirectory; break;
            case ResourceKey::localizedName: values.localizedName = all.localizedName; break;
            case ResourceKey::name: values.name = all.name; break;
        }
    }
    return values;
}

// Carries no user info; in this file it serves only as the underlying error of the Cocoa-domain
// errors.
Error posixError(int code, const std::string& message) {
    return Error{"NSPOSIXErrorDomain", code, message, {}};
}

// The user info holds the path, its file URL and the underlying error's full description as a
// string.
Error cocoaError(long long code, std::string message, const std::string& path, const Error& underlying) {
    return Error{"NSCocoaErrorDomain",
                 code,
                 std::move(message),
                 {{"NSFilePath", path},
                  {"NSURL", Url::fileUrl(path).string()},
                  {"NSUnderlyingError", underlying.fullDescription()}}};
}

// Only the last component goes into a message, between curly quotes, so "/Volumes/Share" appears
// as “Share”.
std::string quoted(const std::string& path) { return "\u201C" + lastComponent(path) + "\u201D"; }

}  // namespace

namespace fileErrors {

// The folder and file variants differ only in their message; both wrap ENOENT.
Error noSuchFolder(const std::string& path) {
    return cocoaError(260, "The folder " + quoted(path) + " doesn\u2019t exist.", path,
                      posixError(ENOENT, "No such file or directory"));
}

Error noSuchFile(const std::string& path) {
    return cocoaError(260, "The file " + quoted(path) + " couldn\u2019t be opened because there is no such file.",
                      path, posixError(ENOENT, "No such file or directory"));
}

Error notAFolder(const std::string& path) {
    return cocoaError(256, "The file " + quoted(path) + " couldn\u2019t be opened because it isn\u2019t a folder.",
                      path, posixError(ENOTDIR, "Not a directory"));
}

// ENOENT and ENOTDIR give the same errors the virtual tree gives; EACCES and EPERM share a
// permission message; any other code gets a generic message, keeping the system's strerror text in
// the underlying error.
Error fromErrno(int posixCode, const std::string& path) {
    switch (posixCode) {
        case ENOENT: return noSuchFolder(path);
        case ENOTDIR: return notAFolder(path);
        case EACCES:
        case EPERM:
            return cocoaError(257,
                              "The folder " + quoted(path) +
                                  " couldn\u2019t be opened because you don\u2019t have permission to see its contents.",
                              path, posixError(posixCode, std::strerror(posixCode)));
        default:
            return cocoaError(256, "The folder " + quoted(path) + " couldn\u2019t be opened.", path,
                              posixError(posixCode, std::strerror(posixCode)));
    }
}

}  // namespace fileErrors

// The root exists from the start as a directory, which is where ensureDirectory's climb through
// parents stops.
HeadlessFileSystem::HeadlessFileSystem(EventRecord& record, HeadlessSystemEvents& systemEvents)
    : record_(record), systemEvents_(systemEvents) {
    nodes_["/"].isDirectory = true;
}

// A relative path throws rather than being resolved against any base; trailing slashes are dropped
// except on the root, so "/a/b//" gives "/a/b" and "/" stays "/".
std::string HeadlessFileSystem::normalizedPath(std::string path) {
    if (path.empty() || path.front() != '/')
        throw std::invalid_argument("the headless file system takes absolute paths, not \"" + path + "\"");
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Expects a normalized path. Creates missing ancestors first, climbing until an existing node (at
// the latest "/") is found, then links the new path into its parent's children. An existing node
// is marked a directory and keeps its children.
HeadlessFileSystem::Node& HeadlessFileSystem::ensureDirectory(const std::string& path) {
    auto it = nodes_.find(path);
    if (it != nodes_.end()) {
        it->second.isDirectory = true;
        return it->second;
    }
    auto& parent = ensureDirectory(parentPath(path));
    parent.children.push_back(path);
    auto& node = nodes_[path];
    node.isDirectory = true;
    return node;
}

// A path already present has its attributes overwritten in place, keeping its children and its
// place in the parent's list; a new path is linked into its parent, which is created if missing.
void HeadlessFileSystem::addFile(VirtualFile file) {
    const auto path = normalizedPath(file.path);
    Node* node = nullptr;
    if (auto it = nodes_.find(path); it != nodes_.end()) {
        node = &it->second;
    } else {
        auto& parent = ensureDirectory(parentPath(path));
        parent.children.push_back(path);
        node = &nodes_[path];
    }
    node->isDirectory = file.isDirectory;
    node->localizedName = std::move(file.localizedName);
    node->name = std::move(file.name);
    node->hasLocalizedName = file.hasLocalizedName;
    node->hasName = file.hasName;
    node->readError = std::move(file.readError);
}

// Goes through addFile, so an entry already at the path becomes a directory with VirtualFile's
// default attributes.
void HeadlessFileSystem::addDirectory(const std::string& path) {
    VirtualFile directory;
    directory.path = path;
    directory.isDirectory = true;
    addFile(std::move(directory));
}

// Removes depth first and never removes the root. The child list is copied because each recursive
// call erases that child from this node's list while the loop runs.
void HeadlessFileSystem::removeSubtree(const std::string& path) {
    auto it = nodes_.find(path);
    if (it == nodes_.end() || path == "/") return;
    for (const auto& child : std::vector<std::string>(it->second.children)) removeSubtree(child);
    nodes_.erase(path);
    // Unlinks the removed path from its parent's list of children.
    auto& siblings = nodes_[parentPath(path)].children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), path), siblings.end());
}

// The mount point becomes a directory in the tree; a second volume at the same path replaces the
// first in place, keeping its position in the list.
void HeadlessFileSystem::addVolume(VirtualVolume volume) {
    volume.path = normalizedPath(volume.path);
    ensureDirectory(volume.path);
    auto existing = std::find_if(volumes_.begin(), volumes_.end(),
                                 [&](const VirtualVolume& mounted) { return mounted.path == volume.path; });
    if (existing != volumes_.end())
        *existing = std::move(volume);
    else
        volumes_.push_back(std::move(volume));
}

// The volume is copied out before it is erased so the unmount event below can still use it; the
// whole subtree at the path leaves the tree even when no volume was there.
void HeadlessFileSystem::removeVolume(const std::string& path) {
    const auto normalized = normalizedPath(path);
    std::optional<VirtualVolume> removed;
    for (const VirtualVolume& mounted : volumes_)
        if (mounted.path == normalized) removed = mounted;
    volumes_.erase(std::remove_if(volumes_.begin(), volumes_.end(),
                                  [&](const VirtualVolume& mounted) { return mounted.path == normalized; }),
                   volumes_.end());
    removeSubtree(normalized);
    // Only a volume marked not local posts an unmount event, carrying its URL for remounting.
    if (removed && removed->isLocal == false)
        systemEvents_.unmount(platform::UnmountedVolume{removed->path, removed->urlForRemounting});
}

// Replaces any error set before for the path; entriesOfDirectory returns it before looking at the
// tree or the disk.
void HeadlessFileSystem::setListingError(const std::string& path, Error error) {
    listingErrors_.insert_or_assign(normalizedPath(path), std::move(error));
}

// Roots are kept in the order added; everything at or below one is answered from disk.
void HeadlessFileSystem::useRealDirectory(const std::string& path) {
    realDirectories_.push_back(normalizedPath(path));
}

int HeadlessFileSystem::listingCount(const std::string& path) const {
    auto it = listingCounts_.find(normalizedPath(path));
    return it == listingCounts_.end() ? 0 : it->second;
}

// Matches the root itself or anything below it; the slash added to the prefix keeps "/data" from
// matching "/database". A registered "/" covers every path.
bool HeadlessFileSystem::isUnderRealDirectory(const std::string& path) const {
    return std::any_of(realDirectories_.begin(), realDirectories_.end(), [&](const std::string& root) {
        return path == root || root == "/" || path.rfind(root + "/", 0) == 0;
    });
}

const VirtualVolume* HeadlessFileSystem::volumeAt(const std::string& path) const {
    for (const auto& volume : volumes_)
        if (volume.path == path) return &volume;
    return nullptr;
}

std::optional<Url> HeadlessFileSystem::volumeURLForRemounting(const std::string& volumePath) const {
    const auto* volume = volumeAt(volumePath);
    return volume ? volume->urlForRemounting : std::nullopt;
}

// Unlike the other queries, a relative path answers false here instead of throwing.
bool HeadlessFileSystem::isVolume(const std::string& path) const {
    if (path.empty() || path.front() != '/') return false;
    const auto normalized = normalizedPath(path);
    return std::any_of(volumes_.begin(), volumes_.end(),
                       [&](const VirtualVolume& volume) { return normalizedPath(volume.path) == normalized; });
}

// Under a real root the answer comes from stat, which follows links; otherwise from the tree,
// where a missing path is no directory.
bool HeadlessFileSystem::isDirectory(const std::string& path) const {
    const auto normalized = normalizedPath(path);
    if (isUnderRealDirectory(normalized)) {
        struct stat info {};
        return ::stat(normalized.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    auto it = nodes_.find(normalized);
    return it != nodes_.end() && it->second.isDirectory;
}

// With no localized name set, the localized name falls back to the mount point's last component.
ResourceValues HeadlessFileSystem::volumeValues(const VirtualVolume& volume) const {
    ResourceValues values;
    values.volumeIsLocal = volume.isLocal;
    values.volumeLocalizedName = volume.localizedName;
    values.volumeName = volume.name;
    values.isDirectory = true;
    values.localizedName = volume.localizedName.value_or(lastComponent(volume.path));
    values.name = lastComponent(volume.path);
    return values;
}

// The call is recorded even when the list is unavailable. Volumes come in the order added; one
// with a read error carries that error in place of its values, the others only the keys asked for.
std::optional<std::vector<UrlWithResources>> HeadlessFileSystem::mountedVolumeURLs(
    const std::vector<ResourceKey>& keys, unsigned options) {
    record_.record("mountedVolumes", "");
    if (volumeListUnavailable_) return std::nullopt;
    const bool skipHidden = (options & platform::VolumeEnumerationOptions::skipHiddenVolumes) != 0;
    std::vector<UrlWithResources> result;
    for (const auto& volume : volumes_) {
        if (skipHidden && volume.hidden) continue;
        auto url = Url::fileUrl(volume.path, true);
        if (volume.readError)
            result.push_back(UrlWithResources{std::move(url), *volume.readError});
        else
            result.push_back(UrlWithResources{std::move(url), selected(volumeValues(volume), keys)});
    }
    return result;
}

// Counted and recorded before any error, so a failing listing still shows in listingCount and in
// the event record.
Result<platform::DirectoryEntries> HeadlessFileSystem::entriesOfDirectory(const Url& directory, unsigned options) {
    const auto path = normalizedPath(directory.path());
    ++listingCounts_[path];
    record_.record("listDirectory", path);

    if (auto error = listingErrors_.find(path); error != listingErrors_.end()) return error->second;
    const bool skipHidden = (options & platform::DirectoryEnumerationOptions::skipsHiddenFiles) != 0;
    if (isUnderRealDirectory(path)) return listReal(path, skipHidden);
    return listVirtual(path, skipHidden);
}

// Children come in the order they were added. An entry with a read error is added without values;
// a name marked present but left unset falls back to the file name.
Result<platform::DirectoryEntries> HeadlessFileSystem::listVirtual(const std::string& path, bool skipHidden) const {
    auto it = nodes_.find(path);
    if (it == nodes_.end()) return fileErrors::noSuchFolder(path);
    if (!it->second.isDirectory) return fileErrors::notAFolder(path);

    platform::DirectoryEntries entries;
    for (const auto& child : it->second.children) {
        const std::string fileName = lastComponent(child);
        if (skipHidden && isHiddenName(fileName)) continue;
        const Node& node = nodes_.at(child);
        if (node.readError) {
            entries.add(fileName, std::nullopt, node.isDirectory);
            continue;
        }
        platform::DirectoryEntries::Values values;
        values.isDirectory = node.isDirectory;
        if (node.hasLocalizedName) values.localizedName = node.localizedName ? *node.localizedName : fileName;
        if (node.hasName) values.name = node.name ? *node.name : fileName;
        entries.add(fileName, values);
    }
    return entries;
}

Result<platform::DirectoryEntries> HeadlessFileSystem::listReal(const std::string& path, bool skipHidden) const {
    std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(path.c_str()), &::closedir);
    // Failures to open or to read go through fromErrno, so real folders fail with the same errors
    // as virtual ones.
    if (!directory) return fileErrors::fromErrno(errno, path);
    // The descriptor lets fstatat resolve each entry name relative to this directory.
    const int fd = ::dirfd(directory.get());

    platform::DirectoryEntries entries;
    for (;;) {
        // Cleared before each readdir, since a null return means either the end or an error and
        // only errno tells them apart.
        errno = 0;
        const dirent* entry = ::readdir(directory.get());
        if (!entry) {
            if (errno != 0) return fileErrors::fromErrno(errno, path);
            break;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (skipHidden && isHiddenName(name)) continue;

        // The kind comes from the entry; a link (to learn what it leads to)
        // or a file system that does not say needs a stat. A link that
        // leads nowhere counts as a file.
        bool isDirectory = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            isDirectory = ::fstatat(fd, entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
        }
        platform::DirectoryEntries::Values values;
        values.isDirectory = isDirectory;
        // Real entries have no separate localized name; both names are the file name.
        values.localizedName = name;
        values.name = name;
        entries.add(name, values);
    }
    return entries;
}

// Each configured path carries domain bits and is included when they share any bit with `domains`;
// indexing with [] adds an empty entry for a directory never configured, which yields no URLs.
std::vector<Url> HeadlessFileSystem::urlsForDirectory(platform::SearchPathDirectory directory, unsigned domains) {
    std::vector<Url> urls;
    for (const auto& [domain, path] : standardDirectories_[directory])
        if ((domain & domains) != 0) urls.push_back(Url::fileUrl(path, true));
    return urls;
}

// Every path is writable until marked read-only, whether or not it exists.
void HeadlessFileSystem::setWritable(const std::string& path, bool writable) {
    if (writable) readOnly_.erase(normalizedPath(path));
    else readOnly_.insert(normalizedPath(path));
}

bool HeadlessFileSystem::isWritableFileAtPath(const std::string& path) {
    return !readOnly_.contains(normalizedPath(path));
}

// Answers from the virtual tree only.
bool HeadlessFileSystem::fileExistsAtPath(const std::string& path) { return nodes_.contains(normalizedPath(path)); }

// Recorded first; a preset trash error is returned next, then a missing path fails with
// noSuchFile, else the path and everything under it leave the tree.
std::optional<Error> HeadlessFileSystem::trashItemAtURL(const Url& url) {
    const std::string path = normalizedPath(url.path());
    record_.record("trash", path);
    if (trashError_) return trashError_;
    if (!nodes_.contains(path)) return fileErrors::noSuchFile(path);
    removeSubtree(path);
    return std::nullopt;
}

}  // namespace lanterra::headless
