/*
 * Lists a server's shares in two steps: the server's location is mounted through the ShareMounter,
 * and then its children are enumerated with GIO in batches. Each run is a shared Listing, and
 * every pending GIO callback owns a heap-allocated shared_ptr to it, so a listing lives until its
 * last callback has run. The abandoned flag lets the completion run at most once, and never after
 * cancel() or a newer list() call. The two static helpers work on addresses alone.
 */
#include "platform/desktop/connect/ServerShareList.h"

#include <gio/gio.h>

#include <algorithm>
#include <utility>

#include "platform/desktop/mounts/ShareMountRequest.h"
#include "platform/desktop/mounts/ShareMounter.h"
#include "platform/desktop/runtime/GlibPointers.h"
#include "platform/text/Text.h"

namespace lanterra::desktop {

namespace {

// Entries asked for per next_files call; the enumerator is read batch by batch until one comes
// back empty.
constexpr int kEntriesPerBatch = 100;
// Only the name, the type and the hidden flag are queried, the three attributes isOfferedShare
// reads.
constexpr char kAttributes[] = G_FILE_ATTRIBUTE_STANDARD_NAME "," G_FILE_ATTRIBUTE_STANDARD_TYPE
    "," G_FILE_ATTRIBUTE_STANDARD_IS_HIDDEN;

// A share a user connects to: a folder or a mountable entry that is not
// hidden and not one of the administrative shares ending in "$".
bool isOfferedShare(GFileInfo* info) {
    const char* name = g_file_info_get_name(info);
    if (name == nullptr || *name == '\0' || g_file_info_get_is_hidden(info)) return false;
    // The name was checked non-empty above, so back() is valid; "IPC$" is dropped here.
    if (std::string_view(name).back() == '$') return false;
    const GFileType type = g_file_info_get_file_type(info);
    return type == G_FILE_TYPE_MOUNTABLE || type == G_FILE_TYPE_DIRECTORY || type == G_FILE_TYPE_SHORTCUT;
}

void sortAsAPersonWould(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // Only orderedAscending counts as less, which gives std::sort the strict ordering it
        // needs.
        return platform::localizedCaseInsensitiveCompare(a, b) == platform::ComparisonResult::orderedAscending;
    });
}

}  // namespace

// One listing; callbacks hold it alive, and it says nothing once abandoned.
struct ServerShareList::Listing {
    std::string uri;
    Completion completion;
    // Each listing has a cancellable of its own, so cancel() stops only that listing's pending GIO
    // calls.
    GObjectPtr<GCancellable> cancellable{g_cancellable_new()};
    GObjectPtr<GFileEnumerator> enumerator;
    std::vector<std::string> shares;
    // Set by the first finish and by cancel(); once set, no result reaches the completion.
    bool abandoned = false;

    void finish(Result result) {
        if (abandoned) return;
        abandoned = true;
        if (completion) completion(std::move(result));
    }

    void failWith(const GError* error) {
        Result result;
        // A null error or message leaves the problem empty.
        result.problem = error != nullptr && error->message != nullptr ? error->message : "";
        finish(std::move(result));
    }

    void start(std::shared_ptr<Listing> self) {
        GObjectPtr<GFile> file(g_file_new_for_uri(uri.c_str()));
        // The heap shared_ptr passed as user data keeps the listing alive until opened runs and
        // takes it back.
        g_file_enumerate_children_async(file.get(), kAttributes, G_FILE_QUERY_INFO_NONE, G_PRIORITY_DEFAULT,
                                        cancellable.get(), &Listing::opened, new std::shared_ptr<Listing>(self));
    }

    static void opened(GObject* source, GAsyncResult* result, gpointer data) {
        // The unique_ptr frees the heap shared_ptr on every return path; when it is moved on to
        // nextBatch, only the emptied holder is freed.
        std::unique_ptr<std::shared_ptr<Listing>> holder(static_cast<std::shared_ptr<Listing>*>(data));
        Listing& self = **holder;
        GError* raw = nullptr;
        self.enumerator.reset(g_file_enumerate_children_finish(G_FILE(source), result, &raw));
        OwnedGError error(raw);
        // A cancelled enumeration also ends here, but failWith then says nothing, because cancel()
        // set abandoned first.
        if (!self.enumerator) return self.failWith(error.get());
        self.nextBatch(std::move(*holder));
    }

    void nextBatch(std::shared_ptr<Listing> self) {
        g_file_enumerator_next_files_async(enumerator.get(), kEntriesPerBatch, G_PRIORITY_DEFAULT, cancellable.get(),
                                           &Listing::batch, new std::shared_ptr<Listing>(std::move(self)));
    }

    static void batch(GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<std::shared_ptr<Listing>> holder(static_cast<std::shared_ptr<Listing>*>(data));
        Listing& self = **holder;
        GError* raw = nullptr;
        GList* infos = g_file_enumerator_next_files_finish(G_FILE_ENUMERATOR(source), result, &raw);
        OwnedGError error(raw);
        if (error) return self.failWith(error.get());
        // A null list with no error marks the end of the directory.
        if (infos == nullptr) return self.listed();
        for (GList* item = infos; item != nullptr; item = item->next) {
            auto* info = G_FILE_INFO(item->data);
            if (isOfferedShare(info)) self.shares.emplace_back(g_file_info_get_name(info));
        }
        // The caller owns the returned list and each info in it.
        g_list_free_full(infos, g_object_unref);
        // The same shared_ptr moves into the next request, so the chain of callbacks keeps the
        // listing alive.
        self.nextBatch(std::move(*holder));
    }

    void listed() {
        // The close needs no callback and no cancellable; the shares are already collected.
        g_file_enumerator_close_async(enumerator.get(), G_PRIORITY_DEFAULT, nullptr, nullptr, nullptr);
        sortAsAPersonWould(shares);
        Result result;
        result.listed = true;
        result.shares = std::move(shares);
        finish(std::move(result));
    }
};

ServerShareList::ServerShareList(ShareMounter& mounter) : mounter_(mounter) {}

// Cancelling here means a listing still in flight never calls the completion once its owner is
// gone.
ServerShareList::~ServerShareList() { cancel(); }

void ServerShareList::cancel() {
    if (!current_) return;
    // Set before cancelling, so callbacks that arrive with the cancellation error stay silent.
    current_->abandoned = true;
    g_cancellable_cancel(current_->cancellable.get());
    current_.reset();
}

void ServerShareList::list(const platform::ServerAddress& server, Completion completion) {
    // The previous listing is abandoned first, so only the newest can complete.
    cancel();
    auto listing = std::make_shared<Listing>();
    ShareMountRequest request = shareMountRequest(server);
    listing->uri = request.gioUri;
    listing->completion = std::move(completion);
    current_ = listing;
    // GVfs lists a server's shares once its own location is mounted; a
    // server that cannot be reached is told as a failed mount is.
    mounter_.mount(std::move(request), [listing](platform::MountOutcome outcome, const std::optional<platform::Url>&) {
        // cancel() or a newer list() may have abandoned this listing while the mount was pending.
        if (listing->abandoned) return;
        if (outcome == platform::MountOutcome::mounted) return listing->start(listing);
        // Any outcome but mounted completes with listed false and an empty problem.
        listing->finish(Result{});
    });
}

bool ServerShareList::namesServerOnly(const platform::ServerAddress& address) {
    if (address.scheme() != "smb") return false;
    const std::string path = address.shareUrl().path();
    return path.empty() || path == "/";
}

std::string ServerShareList::shareAddress(const platform::ServerAddress& server, const std::string& name) {
    return server.withoutPassword().appendingPathComponent(name).string();
}

}  // namespace lanterra::desktop
