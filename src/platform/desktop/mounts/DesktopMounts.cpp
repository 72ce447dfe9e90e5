#include "platform/desktop/mounts/DesktopMounts.h"

#include "platform/desktop/mounts/KernelMountOrigin.h"
#include "platform/desktop/mounts/MountClassification.h"

namespace lanterra::desktop {

DesktopMounts::DesktopMounts(std::string mountInfoPath, GvfsMountSource gvfsMounts, std::string ownFuseDirectory)
    : table_(std::move(mountInfoPath)),
      gvfsMounts_(std::move(gvfsMounts)),
      ownFuseDirectory_(std::move(ownFuseDirectory)) {}

std::optional<std::vector<VolumeInfo>> DesktopMounts::volumes() {
    const auto table = table_.table();
    if (!table) return std::nullopt;
    auto volumes = kernelVolumes(*table);
    // Without GVfs's FUSE bridge no GVfs mount has a path, so GIO is not asked.
    if (auto fuseDirectory = gvfsFuseDirectory(*table, ownFuseDirectory_); fuseDirectory && gvfsMounts_) {
        for (const auto& mount : listGvfsMounts(*fuseDirectory)) volumes.push_back(gvfsVolume(mount));
    }
    return volumes;
}

std::vector<GvfsMount> DesktopMounts::listGvfsMounts(std::string_view fuseDirectory) {
    auto mounts = gvfsMounts_(fuseDirectory);
    std::lock_guard lock(seenMutex_);
    seenGvfsMounts_ = mounts;
    return mounts;
}

std::optional<platform::Url> DesktopMounts::shareUrl(const std::string& volumePath) {
    if (auto origin = kernelMountOrigin(volumePath)) return origin;
    if (!gvfsMounts_) return std::nullopt;
    auto shareOf = [&](const std::vector<GvfsMount>& mounts) -> std::optional<std::optional<platform::Url>> {
        for (const auto& mount : mounts) {
            if (mount.path != volumePath) continue;
            if (mount.uri.empty()) return std::optional<platform::Url>();
            return platform::Url::parse(mount.uri);
        }
        return std::nullopt;
    };
    {
        std::lock_guard lock(seenMutex_);
        if (auto seen = shareOf(seenGvfsMounts_)) return *seen;
    }
    const auto table = table_.table();
    if (!table) return std::nullopt;
    const auto fuseDirectory = gvfsFuseDirectory(*table, ownFuseDirectory_);
    if (!fuseDirectory) return std::nullopt;
    // GVfs's mounts are all strictly below its FUSE bridge: a kernel
    // share's path needs no question to GIO.
    if (volumePath == *fuseDirectory || !isAtOrBelow(volumePath, *fuseDirectory)) return std::nullopt;
    return shareOf(listGvfsMounts(*fuseDirectory)).value_or(std::nullopt);
}

std::optional<platform::Url> DesktopMounts::kernelMountOrigin(const std::string& volumePath) {
    const auto table = table_.lastRead();
    if (!table) return std::nullopt;
    // The last mount on a path is the one seen there.
    for (auto entry = table->rbegin(); entry != table->rend(); ++entry) {
        if (entry->mountPoint != volumePath) continue;
        const auto origin = desktop::kernelMountOrigin(*entry);
        if (!origin) return std::nullopt;
        return platform::Url::parse(*origin);
    }
    return std::nullopt;
}

std::optional<GvfsMount> DesktopMounts::gvfsMountHolding(std::string_view path) const {
    std::lock_guard lock(seenMutex_);
    const GvfsMount* holding = nullptr;
    for (const auto& mount : seenGvfsMounts_) {
        if (isAtOrBelow(path, mount.path) && (!holding || mount.path.size() > holding->path.size())) holding = &mount;
    }
    if (!holding) return std::nullopt;
    return *holding;
}

bool DesktopMounts::isNetworkMountPoint(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const auto table = table_.lastRead();
    if (!table) return false;
    // The last mount at a place is the one that can be seen there.
    for (auto entry = table->rbegin(); entry != table->rend(); ++entry) {
        if (entry->mountPoint == path) return classifyMount(*entry) == MountKind::network;
    }
    // Each folder right inside GVfs's FUSE bridge is the root of a GVfs
    // mount, named after what it reaches.
    if (auto fuseDirectory = gvfsFuseDirectory(*table, ownFuseDirectory_)) {
        const auto slash = path.rfind('/');
        if (slash == std::string_view::npos || slash == 0 || path.substr(0, slash) != *fuseDirectory) return false;
        return isNetworkGvfsMountName(path.substr(slash + 1));
    }
    return false;
}

}  // namespace lanterra::desktop
