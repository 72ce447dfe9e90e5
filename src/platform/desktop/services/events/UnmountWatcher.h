#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/SystemEvents.h"
#include "platform/values/Url.h"

class QObject;
class QSocketNotifier;
typedef struct _GVolumeMonitor GVolumeMonitor;

namespace lanterra::desktop {

class DesktopMounts;

// Tells of every network volume that goes away, whoever unmounted it: the
// kernel's mount table marks a change (the same exceptional condition
// MountTableCache asks about), and GIO's volume monitor says when a GVfs
// mount is added or removed (a GVfs mount leaves the mount table as it
// is). On any of these, the network volumes are listed again (from the
// mount table and GVfs's list, nothing on any share is touched) and those
// no longer there are told, with the share a GVfs mount was mounted from.
// Main thread only.
class UnmountWatcher {
public:
    using Handler = std::function<void(const platform::UnmountedVolume& volume)>;

    // Watches the mount table at `mountInfoPath` and `volumeMonitor` (GIO's
    // own when null) while it exists; `mounts` lists what is mounted.
    UnmountWatcher(std::shared_ptr<DesktopMounts> mounts, Handler handler,
                   const std::string& mountInfoPath = "/proc/self/mountinfo", GVolumeMonitor* volumeMonitor = nullptr);
    ~UnmountWatcher();
    UnmountWatcher(const UnmountWatcher&) = delete;
    UnmountWatcher& operator=(const UnmountWatcher&) = delete;

private:
    using NetworkVolumes = std::map<std::string, std::optional<platform::Url>>;  // by mount point

    NetworkVolumes networkVolumes();
    // Soon, once what told of the change has returned (GIO updates its
    // list of mounts around the signal).
    void checkSoon();
    void check();
    static void mountChanged(GVolumeMonitor* monitor, void* mount, void* data);

    std::shared_ptr<DesktopMounts> mounts_;
    Handler handler_;
    NetworkVolumes known_;
    int tableFd_ = -1;
    std::unique_ptr<QObject> context_;
    std::unique_ptr<QSocketNotifier> tableChanged_;
    GVolumeMonitor* volumeMonitor_ = nullptr;
    unsigned long addedHandler_ = 0;
    unsigned long removedHandler_ = 0;
    bool checkQueued_ = false;
};

}  // namespace lanterra::desktop
