#include "platform/desktop/mounts/GvfsMounts.h"

#include <gio/gio.h>

#include <memory>

#include "platform/desktop/mounts/MountClassification.h"
#include "platform/desktop/runtime/GlibPointers.h"

namespace lanterra::desktop {

namespace {

// GIO's volume monitor, made once. Making one connects to every volume
// monitor service on the session bus and lists all their mounts; the one
// kept here stays current as mounts come and go, its signals delivered on
// the GLib main context, which Qt's event loop dispatches. Never released:
// it lives as long as the process.
GVolumeMonitor* volumeMonitor() {
    static GVolumeMonitor* const monitor = g_volume_monitor_get();
    return monitor;
}

}  // namespace

std::vector<GvfsMount> gvfsMountsBelow(std::string_view fuseDirectory, const std::vector<GioMountEntry>& listed) {
    std::vector<GvfsMount> mounts;
    for (const auto& entry : listed) {
        if (entry.scheme == "file") continue;
        // GIO answers with the FUSE path when the bridge runs, nothing otherwise.
        if (!entry.path || *entry.path == fuseDirectory || !isAtOrBelow(*entry.path, fuseDirectory)) continue;
        mounts.push_back({*entry.path, entry.name, entry.scheme, entry.uri});
    }
    return mounts;
}

std::vector<GvfsMount> remoteGvfsMounts(std::string_view fuseDirectory) {
    GVolumeMonitor* monitor = volumeMonitor();
    if (!monitor) return {};

    std::vector<GioMountEntry> listed;
    GList* list = g_volume_monitor_get_mounts(monitor);
    for (GList* item = list; item != nullptr; item = item->next) {
        GObjectPtr<GMount> mount(static_cast<GMount*>(item->data));
        GObjectPtr<GFile> root(g_mount_get_root(mount.get()));
        if (!root) continue;
        GioMountEntry entry;
        if (OwnedGChars scheme(g_file_get_uri_scheme(root.get())); scheme) entry.scheme = scheme.get();
        if (OwnedGChars path(g_file_get_path(root.get())); path) entry.path = path.get();
        if (OwnedGChars name(g_mount_get_name(mount.get())); name) entry.name = name.get();
        if (OwnedGChars uri(g_file_get_uri(root.get())); uri) entry.uri = uri.get();
        listed.push_back(std::move(entry));
    }
    g_list_free(list);
    return gvfsMountsBelow(fuseDirectory, listed);
}

std::string ownGvfsFuseDirectory() {
    OwnedGChars directory(g_build_filename(g_get_user_runtime_dir(), "gvfs", nullptr));
    return directory ? std::string(directory.get()) : std::string();
}

GMount* remoteGvfsMountAt(std::string_view path) {
    GVolumeMonitor* monitor = volumeMonitor();
    if (!monitor) return nullptr;
    GMount* found = nullptr;
    GList* list = g_volume_monitor_get_mounts(monitor);
    for (GList* item = list; item != nullptr; item = item->next) {
        GObjectPtr<GMount> mount(static_cast<GMount*>(item->data));
        if (found) continue;
        GObjectPtr<GFile> root(g_mount_get_root(mount.get()));
        if (!root || g_file_has_uri_scheme(root.get(), "file")) continue;
        OwnedGChars rootPath(g_file_get_path(root.get()));
        if (rootPath && path == rootPath.get()) found = mount.release();
    }
    g_list_free(list);
    return found;
}

}  // namespace lanterra::desktop
