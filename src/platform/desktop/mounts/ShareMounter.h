#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "platform/desktop/mounts/SecretLookup.h"
#include "platform/desktop/mounts/SecretSave.h"
#include "platform/desktop/mounts/ShareMountRequest.h"
#include "platform/services/ShareMounting.h"
#include "platform/values/Url.h"

typedef struct _GError GError;
class QString;

namespace lanterra::desktop {

// Mounts shares in this process through GIO (GVfs does the work), so that no
// password ever leaves it on a command line. Each mount runs asynchronously
// on the GLib main context, which Qt's event loop dispatches: mount() returns
// at once and any number of mounts may run side by side. A share that is
// mounted already counts as mounted; a mount the user cancelled ends without
// a word; any other failure is written as one log line with GIO's own
// message and told once in a notice (unless the request asks for it not to
// be shown) that names the share, says in the desktop's words what failed
// and what to check, and gives GIO's message as detail. Neither carries the
// password.
class ShareMounter {
public:
    using LogLine = std::function<void(std::string_view line)>;
    // Lines go to `log`.
    explicit ShareMounter(LogLine log);
    // Mounts still running are cancelled; their prompts close.
    ~ShareMounter();
    ShareMounter(const ShareMounter&) = delete;
    ShareMounter& operator=(const ShareMounter&) = delete;

    // Where passwords the requests name a secret-store item for are read.
    void setSecretLookup(SecretLookup lookup) { lookup_ = std::move(lookup); }
    // Where a password the user asked to remember replaces the kept one.
    void setSecretSave(SecretSave save) { save_ = std::move(save); }

    // Runs when the mount has ended, with how it ended and, once the share
    // is mounted, the local folder of the URL asked for (through GVfs's FUSE
    // bridge), when it has one.
    using Finished = platform::ShareMounting::MountCompletion;
    void mount(ShareMountRequest request, Finished finished = {});
    std::size_t mountsInProgress() const { return jobs_.size(); }
    // Mounts of every mounter, gone ones included, that GIO has not yet
    // called back for.
    static std::size_t mountsAwaitingGio();

private:
    struct Job;
    // The mount failed or was cancelled.
    void finish(Job* job, const GError* error);
    // The share is mounted; `folder` is where the URL asked for can be opened.
    void finishMounted(Job* job, const std::optional<platform::Url>& folder);
    // `reason` goes to the log line, `sentence` to the notice.
    void reportFailure(const ShareMountRequest& request, const std::string& reason, const QString& sentence);
    static void tell(Job* job, platform::MountOutcome outcome, const std::optional<platform::Url>& folder = std::nullopt);

    LogLine log_;
    SecretLookup lookup_;
    SecretSave save_;
    std::unordered_set<Job*> jobs_;
};

}  // namespace lanterra::desktop
