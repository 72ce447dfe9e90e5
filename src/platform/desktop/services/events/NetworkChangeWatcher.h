#pragma once

#include <functional>

typedef struct _GNetworkMonitor GNetworkMonitor;

namespace lanterra::desktop {

// Hears GIO's network monitor tell that the network has changed: a route
// came or went (the default one among them) or the network became
// available or unavailable. GLib dispatches it on the main thread, in Qt's
// event loop.
class NetworkChangeWatcher {
public:
    using Handler = std::function<void(bool available)>;

    // Listens to `monitor` (GIO's default one when null) while it exists.
    explicit NetworkChangeWatcher(Handler handler, GNetworkMonitor* monitor = nullptr);
    ~NetworkChangeWatcher();
    NetworkChangeWatcher(const NetworkChangeWatcher&) = delete;
    NetworkChangeWatcher& operator=(const NetworkChangeWatcher&) = delete;

private:
    static void changed(GNetworkMonitor* monitor, int available, void* data);

    Handler handler_;
    GNetworkMonitor* monitor_ = nullptr;
    unsigned long handlerId_ = 0;
};

}  // namespace lanterra::desktop
