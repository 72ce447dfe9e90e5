#include "platform/desktop/mounts/ShareMounter.h"

#include <gio/gio.h>

#include <QCoreApplication>
#include <QString>
#include <memory>

#include "platform/desktop/mounts/MountFailureSentence.h"
#include "platform/desktop/mounts/ShareMountOperation.h"
#include "platform/desktop/notices/Notice.h"

namespace lanterra::desktop {

namespace {

std::size_t awaitingGio = 0;  // main thread only

// Mounted, or mounted before: what was asked for is there.
bool isMounted(const GError* error) {
    return !error || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_ALREADY_MOUNTED);
}

// Where `file` of a mounted share is on the local disk: its path under
// GVfs's FUSE bridge, worked out from the mount's information (which GVfs
// keeps once the mount has been looked up), without touching the share.
std::optional<platform::Url> localFolder(GFile* file) {
    char* path = g_file_get_path(file);
    if (!path) return std::nullopt;
    platform::Url folder = platform::Url::fileUrl(path, true);
    g_free(path);
    return folder;
}

}  // namespace

struct ShareMounter::Job {
    Job(ShareMountRequest request, SecretLookup lookup, SecretSave save, Finished whenFinished)
        : operation(std::move(request), std::move(lookup), std::move(save)), finished(std::move(whenFinished)) {
        ++awaitingGio;
    }
    ~Job() {
        --awaitingGio;
        g_object_unref(cancellable);
        g_object_unref(file);
    }

    // Null once the mounter is gone; the job then only cleans up.
    ShareMounter* owner = nullptr;
    ShareMountOperation operation;
    Finished finished;
    GFile* file = nullptr;
    GCancellable* cancellable = g_cancellable_new();

    static void mountFinished(GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Job> job(static_cast<Job*>(data));
        GError* error = nullptr;
        g_file_mount_enclosing_volume_finish(G_FILE(source), result, &error);
        if (job->owner && isMounted(error)) {
            // Where it is mounted is asked of GVfs (another process)
            // asynchronously too; the job lives on until it answers.
            Job* looking = job.release();
            g_file_find_enclosing_mount_async(looking->file, G_PRIORITY_DEFAULT, looking->cancellable,
                                              &Job::mountFound, looking);
        } else if (job->owner) {
            job->owner->finish(job.get(), error);
        }
        if (error) g_error_free(error);
    }

    static void mountFound(GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Job> job(static_cast<Job*>(data));
        GError* error = nullptr;
        GMount* mount = g_file_find_enclosing_mount_finish(G_FILE(source), result, &error);
        if (error) g_error_free(error);
        // Mounted all the same when GVfs cannot say where: nothing to open.
        std::optional<platform::Url> folder;
        if (mount) {
            folder = localFolder(job->file);
            g_object_unref(mount);
        }
        if (job->owner) job->owner->finishMounted(job.get(), folder);
    }
};

std::size_t ShareMounter::mountsAwaitingGio() { return awaitingGio; }

ShareMounter::ShareMounter(LogLine log) : log_(std::move(log)) {}

ShareMounter::~ShareMounter() {
    for (Job* job : jobs_) {
        job->owner = nullptr;
        g_cancellable_cancel(job->cancellable);
    }
}

void ShareMounter::mount(ShareMountRequest request, Finished finished) {
    auto job = std::make_unique<Job>(std::move(request), lookup_, save_, std::move(finished));
    job->owner = this;
    job->file = g_file_new_for_uri(job->operation.request().gioUri.c_str());
    jobs_.insert(job.get());
    Job* running = job.release();  // owned by the callback from here on
    g_file_mount_enclosing_volume(running->file, G_MOUNT_MOUNT_NONE, running->operation.operation(),
                                  running->cancellable, &Job::mountFinished, running);
}

void ShareMounter::finishMounted(Job* job, const std::optional<platform::Url>& folder) {
    jobs_.erase(job);
    job->operation.passwordAccepted();
    tell(job, platform::MountOutcome::mounted, folder);
}

void ShareMounter::finish(Job* job, const GError* error) {
    jobs_.erase(job);
    const bool endedByUser = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_FAILED_HANDLED) ||
                             g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    if (endedByUser && job->operation.credentialsRefused()) {
        // A refused password is told even for a mount retried unasked: it
        // ends the retries.
        ShareMountRequest told = job->operation.request();
        told.showsFailure = true;
        const QString refused =
            QCoreApplication::translate("ShareMounter", "The server did not accept the user name or password.");
        reportFailure(told, refused.toStdString(), refused);
        tell(job, platform::MountOutcome::credentialsRefused);
        return;
    }
    // The user cancelled the password dialog or a question.
    if (endedByUser) {
        tell(job, platform::MountOutcome::cancelled);
        return;
    }
    const ShareMountRequest& request = job->operation.request();
    reportFailure(request, error->message ? error->message : "",
                  mountFailureSentence(*error, QString::fromStdString(request.server)));
    tell(job, platform::MountOutcome::failed);
}

void ShareMounter::tell(Job* job, platform::MountOutcome outcome, const std::optional<platform::Url>& folder) {
    if (job->finished) job->finished(outcome, folder);
}

void ShareMounter::reportFailure(const ShareMountRequest& request, const std::string& reason,
                                const QString& sentence) {
    if (log_) log_("Lanterra mount error for " + request.displayUri + ": " + reason);
    if (!request.showsFailure) return;
    // Named by its URL without user information, so that two shares of one
    // server that both fail are told apart. The back-end's own words, when
    // they are not the sentence itself, follow as detail.
    const QString headline = QCoreApplication::translate("ShareMounter", "Could not connect to “%1”.")
                                 .arg(QString::fromStdString(request.displayUri));
    const QString detail = QString::fromStdString(reason);
    showNotice(headline + QLatin1Char('\n') + sentence, detail == sentence ? QString() : detail);
}

}  // namespace lanterra::desktop
