#pragma once

#include <QDBusConnection>
#include <memory>
#include <string>

#include "platform/desktop/services/events/LogindSleepWatcher.h"
#include "platform/desktop/services/events/NetworkChangeWatcher.h"
#include "platform/desktop/services/events/UnmountWatcher.h"
#include "platform/runtime/MainQueue.h"
#include "platform/runtime/ObserverList.h"
#include "platform/runtime/ValueObserverList.h"
#include "platform/services/SystemEvents.h"

namespace lanterra::desktop {

class DesktopMounts;

// The machine's events on a Linux desktop: waking from sleep as logind
// tells it on the system bus, the network as GIO's network monitor tells
// it (only changes while it is available: there is nothing to reach while
// it is not), and network volumes going away (UnmountWatcher).
class DesktopSystemEvents final : public platform::SystemEvents {
public:
    // The parts to listen to; the defaults are the system's own.
    struct Sources {
        QDBusConnection systemBus = QDBusConnection::systemBus();
        GNetworkMonitor* networkMonitor = nullptr;  // GIO's default
        GVolumeMonitor* volumeMonitor = nullptr;    // GIO's own
        std::string mountInfoPath = "/proc/self/mountinfo";
    };

    DesktopSystemEvents(platform::MainQueue& queue, std::shared_ptr<DesktopMounts> mounts, Sources sources);
    // Listening to the system's own.
    DesktopSystemEvents(platform::MainQueue& queue, std::shared_ptr<DesktopMounts> mounts);

    std::unique_ptr<platform::ObserverRegistration> addDidWakeObserver(platform::Block block) override;
    std::unique_ptr<platform::ObserverRegistration> addNetworkDidChangeObserver(platform::Block block) override;
    std::unique_ptr<platform::ObserverRegistration> addDidUnmountObserver(UnmountBlock block) override;

    // Whether logind's signals can be heard (there may be no system bus).
    bool hearsSleep() const { return sleep_.isListening(); }

private:
    platform::MainQueue& queue_;
    platform::ObserverList didWake_;
    platform::ObserverList networkDidChange_;
    platform::ValueObserverList<platform::UnmountedVolume> didUnmount_;
    LogindSleepWatcher sleep_;
    NetworkChangeWatcher network_;
    UnmountWatcher unmounts_;
};

}  // namespace lanterra::desktop
