#include "platform/desktop/services/events/DesktopSystemEvents.h"

#include <utility>

namespace lanterra::desktop {

DesktopSystemEvents::DesktopSystemEvents(platform::MainQueue& queue, std::shared_ptr<DesktopMounts> mounts,
                                         Sources sources)
    : queue_(queue),
      sleep_(sources.systemBus,
             [this](bool goingToSleep) {
                 if (!goingToSleep) didWake_.post(queue_);
             }),
      network_(
          [this](bool available) {
              if (available) networkDidChange_.post(queue_);
          },
          sources.networkMonitor),
      unmounts_(
          std::move(mounts), [this](const platform::UnmountedVolume& volume) { didUnmount_.post(queue_, volume); },
          sources.mountInfoPath, sources.volumeMonitor) {}

DesktopSystemEvents::DesktopSystemEvents(platform::MainQueue& queue, std::shared_ptr<DesktopMounts> mounts)
    : DesktopSystemEvents(queue, std::move(mounts), Sources{}) {}

std::unique_ptr<platform::ObserverRegistration> DesktopSystemEvents::addDidWakeObserver(platform::Block block) {
    return didWake_.add(std::move(block));
}

std::unique_ptr<platform::ObserverRegistration> DesktopSystemEvents::addNetworkDidChangeObserver(platform::Block block) {
    return networkDidChange_.add(std::move(block));
}

std::unique_ptr<platform::ObserverRegistration> DesktopSystemEvents::addDidUnmountObserver(UnmountBlock block) {
    return didUnmount_.add(std::move(block));
}

}  // namespace lanterra::desktop
