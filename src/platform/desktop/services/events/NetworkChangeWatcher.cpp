#include "platform/desktop/services/events/NetworkChangeWatcher.h"

#include <gio/gio.h>

#include <utility>

namespace lanterra::desktop {

NetworkChangeWatcher::NetworkChangeWatcher(Handler handler, GNetworkMonitor* monitor) : handler_(std::move(handler)) {
    monitor_ = monitor ? monitor : g_network_monitor_get_default();
    if (!monitor_) return;
    g_object_ref(monitor_);
    handlerId_ = g_signal_connect(monitor_, "network-changed", G_CALLBACK(&NetworkChangeWatcher::changed), this);
}

NetworkChangeWatcher::~NetworkChangeWatcher() {
    if (!monitor_) return;
    if (handlerId_) g_signal_handler_disconnect(monitor_, handlerId_);
    g_object_unref(monitor_);
}

void NetworkChangeWatcher::changed(GNetworkMonitor*, int available, void* data) {
    auto* self = static_cast<NetworkChangeWatcher*>(data);
    if (self->handler_) self->handler_(available != 0);
}

}  // namespace lanterra::desktop
