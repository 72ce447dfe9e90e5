/*
 * Lists GIO's mounts whose roots are not file: URIs but have a local path below the FUSE
 * directory. Each GObject and GLib string is wrapped in a unique_ptr, so every reference taken in
 * an iteration is released when that iteration ends, including on each continue.
 */
#include "platform/desktop/GvfsMounts.h"

#include <gio/gio.h>

#include <memory>

#include "platform/desktop/MountClassification.h"

namespace lanterra::desktop {

namespace {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GFree {
    void operator()(gpointer memory) const { g_free(memory); }
};
using OwnedGChars = std::unique_ptr<char, GFree>;

}  // namespace

std::vector<GvfsMount> remoteGvfsMounts(std::string_view fuseDirectory) {
    std::vector<GvfsMount> mounts;
    // The monitor is a process-wide singleton; this reference is ours.
    GObjectPtr<GVolumeMonitor> monitor(g_volume_monitor_get());
    if (!monitor) return mounts;

    GList* list = g_volume_monitor_get_mounts(monitor.get());
    for (GList* item = list; item != nullptr; item = item->next) {
        // g_volume_monitor_get_mounts hands over one reference per mount along with the list. This
        // pointer takes that reference, so only the list cells are freed after the loop.
        GObjectPtr<GMount> mount(static_cast<GMount*>(item->data));
        GObjectPtr<GFile> root(g_mount_get_root(mount.get()));
        if (!root || g_file_has_uri_scheme(root.get(), "file")) continue;
        // GIO answers with the FUSE path when the bridge runs, nothing otherwise.
        OwnedGChars path(g_file_get_path(root.get()));
        // The equality test leaves out the FUSE directory itself, so it never shows up as a mount.
        if (!path || path.get() == fuseDirectory || !isAtOrBelow(path.get(), fuseDirectory)) continue;
        OwnedGChars name(g_mount_get_name(mount.get()));
        mounts.push_back({path.get(), name ? name.get() : ""});
    }
    g_list_free(list);
    return mounts;
}

}  // namespace lanterra::desktop
