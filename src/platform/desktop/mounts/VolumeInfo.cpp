/*
 * Turns kernel mount-table entries and GVfs mounts into VolumeInfo records, and finds GVfs's FUSE
 * bridge in the table. kernelVolumes walks the table from its end, so the last entry at each mount
 * point wins, then reverses the result to restore table order; mountPointName supplies each
 * record's shown name.
 */
#include "platform/desktop/mounts/VolumeInfo.h"

#include <unordered_set>

#include "platform/text/Text.h"

namespace lanterra::desktop {

std::string mountPointName(std::string_view mountPoint) {
    while (mountPoint.size() > 1 && mountPoint.back() == '/') mountPoint.remove_suffix(1);
    if (mountPoint == "/") return "/";
    auto slash = mountPoint.rfind('/');
    // With no slash at all, the whole string is the name.
    if (slash != std::string_view::npos) mountPoint.remove_prefix(slash + 1);
    return platform::replacingInvalidUtf8(mountPoint);
}

std::vector<VolumeInfo> kernelVolumes(const std::vector<MountEntry>& table) {
    std::vector<VolumeInfo> volumes;
    volumes.reserve(table.size());
    // The views point into the table's own strings, which outlive this loop.
    std::unordered_set<std::string_view> seen;
    // Later lines are mounted on top of earlier ones at the same place.
    for (auto entry = table.rbegin(); entry != table.rend(); ++entry) {
        if (!seen.insert(entry->mountPoint).second) continue;
        VolumeInfo volume;
        volume.mountPoint = entry->mountPoint;
        volume.kind = classifyMount(*entry);
        volume.name = mountPointName(entry->mountPoint);
        volume.localizedName = volume.name;
        volumes.push_back(std::move(volume));
    }
    // Volumes were gathered newest first; for [/a ext4, /b, /a nfs] that is [/a nfs, /b], reversed
    // here to [/b, /a nfs].
    return {std::make_move_iterator(volumes.rbegin()), std::make_move_iterator(volumes.rend())};
}

std::optional<std::string> gvfsFuseDirectory(const std::vector<MountEntry>& table, std::string_view ownDirectory) {
    std::optional<std::string> last;
    for (auto entry = table.rbegin(); entry != table.rend(); ++entry) {
        if (entry->fsType != gvfsFuseType) continue;
        // An empty `ownDirectory` never matches, so the first bridge seen from the end, the last
        // one mounted, is returned.
        if (!ownDirectory.empty() && entry->mountPoint == ownDirectory) return entry->mountPoint;
        if (!last) last = entry->mountPoint;
    }
    return last;
}

VolumeInfo gvfsVolume(const GvfsMount& mount) {
    VolumeInfo volume;
    volume.mountPoint = mount.path;
    volume.kind = isNetworkGvfsScheme(mount.scheme) ? MountKind::network : MountKind::local;
    volume.name = mountPointName(mount.path);
    volume.localizedName = mount.displayName;
    return volume;
}

}  // namespace lanterra::desktop
