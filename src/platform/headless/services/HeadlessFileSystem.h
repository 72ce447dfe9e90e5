#pragma once

// The file manager over virtual volumes, a virtual directory tree, and real
// directories a test hands over.

#include <map>
#include <set>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/FileManager.h"
#include "platform/headless/EventRecord.h"
#include "platform/headless/services/HeadlessSystemEvents.h"
#include "platform/headless/services/VirtualFile.h"
#include "platform/headless/services/VirtualVolume.h"

namespace lanterra::headless {

using platform::Error;
using platform::ResourceKey;
using platform::ResourceValues;
using platform::Result;
using platform::Url;
using platform::UrlWithResources;

class HeadlessFileSystem final : public platform::FileManager {
public:
    // A network volume going away is told through `systemEvents`.
    HeadlessFileSystem(EventRecord& record, HeadlessSystemEvents& systemEvents);

    std::optional<std::vector<UrlWithResources>> mountedVolumeURLs(const std::vector<ResourceKey>& keys,
                                                                   unsigned options) override;
    // Records "listDirectory" (the path) and counts the listing. A real
    // directory is read as the desktop reads it: a symbolic link is what it
    // leads to, a link that leads nowhere a file.
    Result<platform::DirectoryEntries> entriesOfDirectory(const Url& directory, unsigned options) override;

    // A volume is mounted on a directory: adding one creates its mount
    // point, removing one takes away the mount point and all below it.
    void addVolume(VirtualVolume volume);
    // Removing a network volume tells the system events' observers, as the
    // system tells of every unmount, however it came about.
    void removeVolume(const std::string& path);
    // The file manager gives no answer at all for the volume list.
    void setVolumeListUnavailable(bool unavailable) { volumeListUnavailable_ = unavailable; }
    // Where shares are mounted (default "/Volumes"); nothing for a system
    // that mounts them wherever the user chooses.
    std::optional<std::string> volumesDirectoryPath() const override { return volumesDirectory_; }
    void setVolumesDirectoryPath(std::optional<std::string> path) { volumesDirectory_ = std::move(path); }
    std::optional<Url> volumeURLForRemounting(const std::string& volumePath) const override;

    // Applications: "/Applications" in the local domain; Downloads:
    // "/Users/user/Downloads" in the user domain, unless a test says else.
    std::vector<Url> urlsForDirectory(platform::SearchPathDirectory directory, unsigned domains) override;
    // Everything is writable but what a test made read-only.
    bool isWritableFileAtPath(const std::string& path) override;
    // Whether the virtual tree has `path`.
    bool fileExistsAtPath(const std::string& path) override;
    // Records "trash" (the path) and takes the item out of the tree; the
    // error set by failTrashing(), if any, and then nothing changes.
    std::optional<Error> trashItemAtURL(const Url& url) override;

    // The standard `directory`: (domain, path) pairs, most specific first.
    void setStandardDirectories(platform::SearchPathDirectory directory,
                                std::vector<std::pair<unsigned, std::string>> paths) {
        standardDirectories_[directory] = std::move(paths);
    }
    void setWritable(const std::string& path, bool writable);
    void failTrashing(std::optional<Error> error) { trashError_ = std::move(error); }
    // Adds an entry of the virtual directory tree; parent folders are created.
    void addFile(VirtualFile file);
    void addDirectory(const std::string& path);
    // Listing `path` fails with `error`.
    void setListingError(const std::string& path, Error error);
    // Lists a real directory of the machine (a test's temporary directory)
    // for every path under `path`, instead of the virtual tree.
    void useRealDirectory(const std::string& path);
    // How often the program listed `path` (with or without a final "/").
    int listingCount(const std::string& path) const;
    // Whether `path` is a directory the file manager knows.
    bool isDirectory(const std::string& path) const;
    // Whether a volume is mounted at `path` ("/Volumes/Share" or "/Volumes/Share/").
    bool isVolume(const std::string& path) const;

    // "/a/b/" and "/a/b" name the same directory.
    static std::string normalizedPath(std::string path);

private:
    struct Node {
        bool isDirectory = false;
        std::optional<std::string> localizedName;
        std::optional<std::string> name;
        bool hasLocalizedName = true;
        bool hasName = true;
        std::optional<Error> readError;
        std::vector<std::string> children;  // full paths, in the order added
    };

    Node& ensureDirectory(const std::string& path);
    void removeSubtree(const std::string& path);
    bool isUnderRealDirectory(const std::string& path) const;
    const VirtualVolume* volumeAt(const std::string& path) const;
    ResourceValues volumeValues(const VirtualVolume& volume) const;
    // The children of the directory `path` of the virtual tree, or of a
    // real directory a test handed over.
    Result<platform::DirectoryEntries> listVirtual(const std::string& path, bool skipHidden) const;
    Result<platform::DirectoryEntries> listReal(const std::string& path, bool skipHidden) const;

    EventRecord& record_;
    HeadlessSystemEvents& systemEvents_;
    std::map<std::string, Node> nodes_;
    std::vector<VirtualVolume> volumes_;
    bool volumeListUnavailable_ = false;
    std::optional<std::string> volumesDirectory_ = "/Volumes";
    std::map<std::string, Error> listingErrors_;
    std::vector<std::string> realDirectories_;
    std::map<std::string, int> listingCounts_;
    std::map<platform::SearchPathDirectory, std::vector<std::pair<unsigned, std::string>>> standardDirectories_ = {
        {platform::SearchPathDirectory::applications, {{platform::SearchPathDomainMask::local, "/Applications"}}},
        {platform::SearchPathDirectory::downloads, {{platform::SearchPathDomainMask::user, "/Users/user/Downloads"}}},
    };
    std::set<std::string> readOnly_;
    std::optional<Error> trashError_;
};

// Errors as the file manager reports them: the Cocoa domain with the POSIX
// error underneath.
namespace fileErrors {
Error noSuchFolder(const std::string& path);
Error noSuchFile(const std::string& path);
Error notAFolder(const std::string& path);
Error fromErrno(int posixCode, const std::string& path);
}  // namespace fileErrors

}  // namespace lanterra::headless
