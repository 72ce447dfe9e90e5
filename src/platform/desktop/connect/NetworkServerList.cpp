/*
 * Lists a GVfs location's entries asynchronously with GIO and turns each into a NetworkServer.
 * watch() creates a fresh shared Watch, which sets up a directory monitor and starts a listing;
 * each monitor change starts another listing and cancels the one in progress. A listing is a heap
 * Listing passed through the GIO callbacks as user data: opened, then batches of entries, then
 * listed or failed. Each Listing holds a shared_ptr to its Watch, which keeps the Watch alive
 * until its last callback, while stop() sets a flag that silences every later report.
 */
#include "platform/desktop/connect/NetworkServerList.h"

#include <gio/gio.h>

#include <algorithm>
#include <atomic>
#include <utility>
#include <variant>

#include "platform/desktop/runtime/GlibPointers.h"
#include "platform/text/Text.h"
#include "platform/values/ServerAddress.h"

namespace lanterra::desktop {

namespace {

// Entries asked for per next_files call; a listing takes as many rounds as it needs and ends at
// the first empty batch.
constexpr int kEntriesPerBatch = 100;
// Only the attributes that serverOf reads.
constexpr char kAttributes[] = G_FILE_ATTRIBUTE_STANDARD_NAME "," G_FILE_ATTRIBUTE_STANDARD_DISPLAY_NAME
    "," G_FILE_ATTRIBUTE_STANDARD_TARGET_URI;

void sortByName(std::vector<NetworkServer>& servers) {
    // Names compare in locale order regardless of case, and equal names fall back to the address,
    // so the order is total. unique() then drops entries equal in both name and address, which
    // works because such duplicates end up next to each other.
    std::sort(servers.begin(), servers.end(), [](const NetworkServer& a, const NetworkServer& b) {
        const auto order = platform::localizedCaseInsensitiveCompare(a.name, b.name);
        if (order != platform::ComparisonResult::orderedSame)
            return order == platform::ComparisonResult::orderedAscending;
        return a.address < b.address;
    });
    servers.erase(std::unique(servers.begin(), servers.end()), servers.end());
}

}  // namespace

// One watch: the monitor and the listing in progress. Callbacks hold it
// alive; once stopped it says nothing.
struct NetworkServerList::Watch {
    std::string location;
    Changed changed;
    Log log;
    // Shared by the list's watches: discovery that cannot work fails the
    // same way each time the dialog opens, and the log hears it once.
    std::shared_ptr<std::atomic<bool>> failureLogged;
    GObjectPtr<GFileMonitor> monitor;
    gulong monitorHandler = 0;
    // The listing in progress, cancelled when another starts.
    GObjectPtr<GCancellable> listing;
    bool stopped = false;

    struct Listing {
        std::shared_ptr<Watch> watch;
        GObjectPtr<GCancellable> cancellable;
        GObjectPtr<GFileEnumerator> enumerator;
        std::vector<NetworkServer> servers;
    };

    void start(const std::shared_ptr<Watch>& self) {
        GObjectPtr<GFile> folder(g_file_new_for_uri(location.c_str()));
        GError* raw = nullptr;
        monitor.reset(g_file_monitor_directory(folder.get(), G_FILE_MONITOR_NONE, nullptr, &raw));
        OwnedGError error(raw);
        // A monitor that cannot be created is not reported: the location is still listed once,
        // just not again on changes.
        if (monitor) {
            // The monitor holds a weak reference: a change after stop() finds nothing.
            auto* weak = new std::weak_ptr<Watch>(self);
            monitorHandler = g_signal_connect_data(
                monitor.get(), "changed", G_CALLBACK(&Watch::monitorChanged), weak,
                [](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<Watch>*>(data); }, GConnectFlags{});
        }
        list(self);
    }

    void stop() {
        // Set first, so callbacks already queued see the flag and stay silent.
        stopped = true;
        if (listing) g_cancellable_cancel(listing.get());
        if (monitor) {
            g_signal_handler_disconnect(monitor.get(), monitorHandler);
            g_file_monitor_cancel(monitor.get());
        }
    }

    static void monitorChanged(GFileMonitor*, GFile*, GFile*, GFileMonitorEvent, gpointer data) {
        auto self = static_cast<std::weak_ptr<Watch>*>(data)->lock();
        if (self && !self->stopped) self->list(self);
    }

    void list(const std::shared_ptr<Watch>& self) {
        if (listing) g_cancellable_cancel(listing.get());
        listing.reset(g_cancellable_new());
        // The Listing takes its own reference to the cancellable, because the next list() replaces
        // `listing` while this operation may still run. Holding `self` keeps the Watch alive until
        // the listing ends.
        auto* state = new Listing{self, GObjectPtr<GCancellable>(G_CANCELLABLE(g_object_ref(listing.get()))), {}, {}};
        GObjectPtr<GFile> folder(g_file_new_for_uri(location.c_str()));
        g_file_enumerate_children_async(folder.get(), kAttributes, G_FILE_QUERY_INFO_NONE, G_PRIORITY_DEFAULT,
                                        state->cancellable.get(), &Watch::opened, state);
    }

    static void opened(GObject* source, GAsyncResult* result, gpointer data) {
        // Taking ownership back frees the Listing on every return; nextBatch releases it again to
        // the next callback.
        std::unique_ptr<Listing> state(static_cast<Listing*>(data));
        GError* raw = nullptr;
        state->enumerator.reset(g_file_enumerate_children_finish(G_FILE(source), result, &raw));
        OwnedGError error(raw);
        if (!state->enumerator) return failed(*state, error.get());
        nextBatch(std::move(state));
    }

    static void nextBatch(std::unique_ptr<Listing> state) {
        GFileEnumerator* enumerator = state->enumerator.get();
        GCancellable* cancellable = state->cancellable.get();
        g_file_enumerator_next_files_async(enumerator, kEntriesPerBatch, G_PRIORITY_DEFAULT, cancellable,
                                           &Watch::batch, state.release());
    }

    static void batch(GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Listing> state(static_cast<Listing*>(data));
        GError* raw = nullptr;
        GList* infos = g_file_enumerator_next_files_finish(G_FILE_ENUMERATOR(source), result, &raw);
        OwnedGError error(raw);
        if (error) return failed(*state, error.get());
        // No error and no entries marks the end of the listing.
        if (infos == nullptr) return listed(*state);
        for (GList* item = infos; item != nullptr; item = item->next)
            if (auto server = serverOf(G_FILE_INFO(item->data))) state->servers.push_back(std::move(*server));
        g_list_free_full(infos, g_object_unref);
        nextBatch(std::move(state));
    }

    static void listed(Listing& state) {
        // Closed without a callback; nothing here waits for it.
        g_file_enumerator_close_async(state.enumerator.get(), G_PRIORITY_DEFAULT, nullptr, nullptr, nullptr);
        // A listing that was superseded or stopped but finished anyway does not report stale
        // results.
        if (g_cancellable_is_cancelled(state.cancellable.get()) || state.watch->stopped) return;
        sortByName(state.servers);
        if (state.watch->changed) state.watch->changed(state.servers);
    }

    static void failed(Listing& state, const GError* error) {
        // A cancellation comes from a newer listing or from stop() and is not a failure.
        if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) || state.watch->stopped) return;
        // exchange returns the earlier value, so only the first failure across every watch of this
        // list is logged.
        if (!state.watch->failureLogged->exchange(true) && state.watch->log) {
            const char* message = error != nullptr && error->message != nullptr ? error->message : "";
            state.watch->log("The servers on the network cannot be listed: " + std::string(message));
        }
        // Reporting an empty list lets the dialog hide its network list on failure.
        if (state.watch->changed) state.watch->changed({});
    }
};

NetworkServerList::NetworkServerList(Log log, std::string location)
    : log_(std::move(log)), location_(std::move(location)), failureLogged_(std::make_shared<std::atomic<bool>>(false)) {}

NetworkServerList::~NetworkServerList() { stop(); }

void NetworkServerList::watch(Changed changed) {
    // Only one Watch is active at a time; the old one is silenced before the new one starts.
    stop();
    auto watch = std::make_shared<Watch>();
    watch->location = location_;
    watch->changed = std::move(changed);
    watch->log = log_;
    watch->failureLogged = failureLogged_;
    current_ = watch;
    watch->start(watch);
}

void NetworkServerList::stop() {
    if (!current_) return;
    current_->stop();
    // Pending callbacks may still hold the old Watch, but it is stopped and reports nothing.
    current_.reset();
}

std::optional<NetworkServer> NetworkServerList::serverOf(GFileInfo* entry) {
    const char* target = g_file_info_get_attribute_string(entry, G_FILE_ATTRIBUTE_STANDARD_TARGET_URI);
    // Entries without a target URI, or whose target does not parse as a server address, are
    // skipped.
    if (target == nullptr) return std::nullopt;
    auto parsed = platform::ServerAddress::parse(target);
    const auto* address = std::get_if<platform::ServerAddress>(&parsed);
    if (address == nullptr) return std::nullopt;
    const char* displayName = g_file_info_get_attribute_string(entry, G_FILE_ATTRIBUTE_STANDARD_DISPLAY_NAME);
    NetworkServer server;
    server.address = address->withoutPassword().string();
    // When the display name is missing or empty, the host stands in for it.
    server.name = displayName != nullptr && *displayName != '\0' ? displayName : address->host();
    return server;
}

}  // namespace lanterra::desktop
