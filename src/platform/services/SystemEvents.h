#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/MainQueue.h"
#include "platform/runtime/ObserverRegistration.h"
#include "platform/values/Url.h"

namespace lanterra::platform {

// A network volume that went away, as the system tells it.
struct UnmountedVolume {
    // Where it was mounted ("/Volumes/Share").
    std::string path;
    // The share it was mounted from, where the system knew it (a GVfs
    // mount's "smb://nas/share/"); nothing otherwise.
    std::optional<Url> mountedFrom;

    bool operator==(const UnmountedVolume&) const = default;
};

// What happens to the machine while the utility runs: it wakes from sleep,
// its network comes back or changes, a network volume goes away. Each event
// is delivered on the main thread through the main queue, to every observer
// whose registration still lives, in the order they registered.
class SystemEvents {
public:
    virtual ~SystemEvents() = default;

    // The machine has woken from sleep.
    virtual std::unique_ptr<ObserverRegistration> addDidWakeObserver(Block block) = 0;
    // The network has become available again, or the way out of the
    // machine (its default route) has changed. Several may come in a burst
    // while an interface settles.
    virtual std::unique_ptr<ObserverRegistration> addNetworkDidChangeObserver(Block block) = 0;
    // A network volume was unmounted, by whatever asked for it (or by
    // nobody: its connection dropped).
    using UnmountBlock = std::function<void(const UnmountedVolume& volume)>;
    virtual std::unique_ptr<ObserverRegistration> addDidUnmountObserver(UnmountBlock block) = 0;
};

}  // namespace lanterra::platform
