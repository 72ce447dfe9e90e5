#include "platform/desktop/services/events/UnmountWatcher.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <unistd.h>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <utility>

#include "platform/desktop/mounts/DesktopMounts.h"

namespace lanterra::desktop {

UnmountWatcher::UnmountWatcher(std::shared_ptr<DesktopMounts> mounts, Handler handler,
                               const std::string& mountInfoPath, GVolumeMonitor* volumeMonitor)
    : mounts_(std::move(mounts)), handler_(std::move(handler)), context_(std::make_unique<QObject>()) {
    known_ = networkVolumes();

    // The kernel marks the mount table with an exceptional condition at
    // every mount and unmount; a plain file never is.
    tableFd_ = ::open(mountInfoPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (tableFd_ >= 0) {
        tableChanged_ = std::make_unique<QSocketNotifier>(tableFd_, QSocketNotifier::Exception);
        QObject::connect(tableChanged_.get(), &QSocketNotifier::activated, context_.get(), [this] { checkSoon(); });
    }

    volumeMonitor_ = volumeMonitor ? G_VOLUME_MONITOR(g_object_ref(volumeMonitor)) : g_volume_monitor_get();
    // A GVfs mount changes no mount table: the volumes are listed again
    // when one is added too, so that it is known once it goes away.
    addedHandler_ = g_signal_connect(volumeMonitor_, "mount-added", G_CALLBACK(&UnmountWatcher::mountChanged), this);
    removedHandler_ =
        g_signal_connect(volumeMonitor_, "mount-removed", G_CALLBACK(&UnmountWatcher::mountChanged), this);
}

UnmountWatcher::~UnmountWatcher() {
    if (volumeMonitor_) {
        g_signal_handler_disconnect(volumeMonitor_, addedHandler_);
        g_signal_handler_disconnect(volumeMonitor_, removedHandler_);
        g_object_unref(volumeMonitor_);
    }
    tableChanged_.reset();
    if (tableFd_ >= 0) ::close(tableFd_);
}

UnmountWatcher::NetworkVolumes UnmountWatcher::networkVolumes() {
    NetworkVolumes volumes;
    const auto listed = mounts_->volumes();
    if (!listed) return known_;  // no answer: nothing is taken as gone
    for (const VolumeInfo& volume : *listed) {
        if (volume.isLocal()) continue;
        volumes.emplace(volume.mountPoint, mounts_->shareUrl(volume.mountPoint));
    }
    return volumes;
}

void UnmountWatcher::mountChanged(GVolumeMonitor*, void*, void* data) { static_cast<UnmountWatcher*>(data)->checkSoon(); }

void UnmountWatcher::checkSoon() {
    if (checkQueued_) return;
    checkQueued_ = true;
    QTimer::singleShot(0, context_.get(), [this] {
        checkQueued_ = false;
        check();
    });
}

void UnmountWatcher::check() {
    NetworkVolumes now = networkVolumes();
    for (const auto& [path, share] : known_) {
        if (now.count(path)) continue;
        if (handler_) handler_(platform::UnmountedVolume{path, share});
    }
    known_ = std::move(now);
}

}  // namespace lanterra::desktop
