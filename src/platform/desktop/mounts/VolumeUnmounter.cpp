#include "platform/desktop/mounts/VolumeUnmounter.h"

#include <gio/gio.h>
#include <sys/statvfs.h>

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <cerrno>
#include <memory>
#include <thread>

#include "platform/desktop/mounts/GvfsMounts.h"
#include "platform/desktop/mounts/MountTableCache.h"
#include "platform/desktop/notices/Notice.h"
#include "platform/text/Text.h"

namespace lanterra::desktop {

namespace {

using Completion = VolumeUnmounter::Completion;
using Milliseconds = std::chrono::milliseconds;

QString tr(const char* text) { return QCoreApplication::translate("VolumeUnmounter", text); }

// Runs `block` from the event loop, so it never runs inside the caller.
void later(std::function<void()> block) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(block), Qt::QueuedConnection);
}

void completeLater(Completion completion, std::optional<platform::Error> error) {
    later([completion = std::move(completion), error = std::move(error)] {
        if (completion) completion(error);
    });
}

// Runs `block` on the main thread after `timeout`.
void after(Milliseconds timeout, std::function<void()> block) {
    QTimer::singleShot(timeout, QCoreApplication::instance(), std::move(block));
}

platform::Error notAnswering(const std::string& mountPoint, const std::string& program) {
    platform::Error error{VolumeUnmounter::programErrorDomain, ETIMEDOUT,
                          tr("The share does not answer.").toStdString(), {{"NSFilePath", mountPoint}}};
    if (!program.empty()) error.details["program"] = program;
    return error;
}

platform::Error gioError(const GError* error, const std::string& mountPoint) {
    return platform::Error{g_quark_to_string(error->domain), error->code,
                           error->message ? error->message : "", {{"NSFilePath", mountPoint}}};
}

// The widest a name in a notice may be, in columns.
constexpr std::size_t kMaximumNameColumns = 60;

bool isFuseType(std::string_view fsType) { return fsType == "fuse" || fsType.starts_with("fuse."); }

// Asks the file system at `mountPoint` for its details on a thread of its
// own, and calls `answered` on the main thread with whether it gave them
// within `timeout`. A thread the share never answers stays stuck until it
// does; nothing waits for it.
void probeAnswer(const std::string& mountPoint, Milliseconds timeout, std::function<void(bool)> answered) {
    auto settled = std::make_shared<bool>(false);
    auto settle = [settled, answered = std::move(answered)](bool gaveAnswer) {
        if (*settled) return;
        *settled = true;
        answered(gaveAnswer);
    };
    std::thread([mountPoint, settle] {
        struct statvfs details {};
        // Whether it succeeds does not matter, only that it returns.
        (void)::statvfs(mountPoint.c_str(), &details);
        later([settle] { settle(true); });
    }).detach();
    after(timeout, [settle] { settle(false); });
}

// One run of an unmount program, bounded by `timeout`: the completion hears
// its error, or the not-answering error when it took longer (the program
// is then killed and left to end on its own).
void runProgram(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& mountPoint, Milliseconds timeout, Completion completion) {
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(QString::fromStdString(program));
    QStringList argumentList;
    for (const auto& argument : arguments) argumentList << QString::fromStdString(argument);
    process->setArguments(argumentList);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());

    auto done = std::make_shared<Completion>(std::move(completion));
    const auto finish = [done](std::optional<platform::Error> error) {
        if (!*done) return;
        completeLater(std::exchange(*done, nullptr), std::move(error));
    };
    // Gone once it has ended, however long after the answer that takes.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::finished, process,
                     [process, finish, program, mountPoint](int exitCode, QProcess::ExitStatus status) {
                         if (status == QProcess::NormalExit && exitCode == 0) return finish(std::nullopt);
                         QString message = QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
                         if (message.isEmpty()) message = process->errorString();
                         finish(platform::Error{VolumeUnmounter::programErrorDomain, status == QProcess::NormalExit ? exitCode : -1,
                                                message.toStdString(),
                                                {{"NSFilePath", mountPoint}, {"program", program}}});
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, finish, program, mountPoint](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart) return;  // finished() follows the others
                         finish(platform::Error{VolumeUnmounter::programErrorDomain, -1, process->errorString().toStdString(),
                                                {{"NSFilePath", mountPoint}, {"program", program}}});
                         process->deleteLater();
                     });
    process->start();
    after(timeout, [guarded = QPointer<QProcess>(process), finish, mountPoint, program] {
        if (!guarded || guarded->state() == QProcess::NotRunning) return;
        finish(notAnswering(mountPoint, program));
        guarded->kill();
    });
}

// One GIO unmount of `mount` with `flags`, bounded by `timeout` (then
// cancelled, and the completion hears the not-answering error).
struct GioUnmount {
    std::string mountPoint;
    Completion completion;
    // Set by the timer; the timer holds it weakly, so it does nothing once
    // the attempt has finished.
    std::shared_ptr<bool> timedOut = std::make_shared<bool>(false);

    static void start(GMount* mount, GMountUnmountFlags flags, const std::string& mountPoint, Milliseconds timeout,
                      Completion completion) {
        auto* unmount = new GioUnmount{mountPoint, std::move(completion)};
        GCancellable* cancellable = g_cancellable_new();
        after(timeout, [cancellable, weak = std::weak_ptr<bool>(unmount->timedOut)] {
            if (auto timedOut = weak.lock()) {
                *timedOut = true;
                g_cancellable_cancel(cancellable);
            }
            g_object_unref(cancellable);
        });
        // GIO's callback frees the attempt; it comes after a cancel too.
        g_mount_unmount_with_operation(mount, flags, nullptr, cancellable, &GioUnmount::finished, unmount);
    }

    static void finished(GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<GioUnmount> unmount(static_cast<GioUnmount*>(data));
        GError* error = nullptr;
        std::optional<platform::Error> failure;
        if (!g_mount_unmount_with_operation_finish(G_MOUNT(source), result, &error)) {
            failure = *unmount->timedOut ? notAnswering(unmount->mountPoint, {}) : gioError(error, unmount->mountPoint);
            g_error_free(error);
        }
        // Already on the main thread, called from the GLib main context.
        if (unmount->completion) unmount->completion(std::move(failure));
    }
};

}  // namespace

VolumeUnmounter::VolumeUnmounter(MountTableCache& mounts, Milliseconds answerTimeout)
    : mounts_(mounts), answerTimeout_(answerTimeout) {}

std::pair<std::string, std::vector<std::string>> VolumeUnmounter::unmountCommand(const std::string& mountPoint,
                                                                                   const std::string& fsType,
                                                                                   bool lazy) {
    // "--" ends the options, so no path can be read as one.
    if (isFuseType(fsType)) {
        if (lazy) return {"fusermount3", {"-u", "-z", "--", mountPoint}};
        return {"fusermount3", {"-u", "--", mountPoint}};
    }
    if (lazy) return {"umount", {"-l", "--", mountPoint}};
    return {"umount", {"--", mountPoint}};
}

void VolumeUnmounter::unmount(const platform::Url& url, Completion completion) {
    if (!url.isFileUrl()) {
        completeLater(tellingFailures(url.string(), std::move(completion)),
                      platform::Error{programErrorDomain, EINVAL, "Only a mount point can be unmounted.",
                                      {{"NSURL", url.string()}}});
        return;
    }
    const std::string mountPoint = url.path();
    if (GMount* mount = remoteGvfsMountAt(mountPoint)) {
        // Named as GIO names the share, not by its place in the bridge.
        char* name = g_mount_get_name(mount);
        const std::string shown = name ? name : mountPoint;
        g_free(name);
        g_object_unref(mount);
        unmountWithGio(mountPoint, tellingFailures(shown, std::move(completion)));
        return;
    }
    unmountWithProgram(mountPoint, tellingFailures(mountPoint, std::move(completion)));
}

void VolumeUnmounter::unmountWithGio(const std::string& mountPoint, Completion completion) {
    const Milliseconds timeout = answerTimeout_;
    // Looked up again for the forced attempt: the mount may have gone.
    auto force = [mountPoint, timeout](Completion done) {
        GMount* mount = remoteGvfsMountAt(mountPoint);
        if (!mount) return done(std::nullopt);
        GioUnmount::start(mount, G_MOUNT_UNMOUNT_FORCE, mountPoint, timeout, std::move(done));
        g_object_unref(mount);
    };
    GMount* mount = remoteGvfsMountAt(mountPoint);
    if (!mount) return completeLater(std::move(completion), std::nullopt);
    GioUnmount::start(
        mount, G_MOUNT_UNMOUNT_NONE, mountPoint, timeout,
        [mountPoint, timeout, force, completion = std::move(completion)](std::optional<platform::Error> error) {
            if (!error) return completion(std::nullopt);
            if (error->code == ETIMEDOUT && error->domain == programErrorDomain) return force(completion);
            probeAnswer(mountPoint, timeout, [force, completion, error](bool answered) {
                if (answered) return completion(error);
                force(completion);
            });
        });
    g_object_unref(mount);
}

void VolumeUnmounter::unmountWithProgram(const std::string& mountPoint, Completion completion) {
    std::string fsType;
    if (const auto& table = mounts_.table()) {
        // The mount on top at that place is the one to undo.
        for (auto entry = table->rbegin(); entry != table->rend(); ++entry) {
            if (entry->mountPoint == mountPoint) {
                fsType = entry->fsType;
                break;
            }
        }
    }
    const Milliseconds timeout = answerTimeout_;
    auto lazily = [mountPoint, fsType, timeout](Completion done) {
        auto [program, arguments] = unmountCommand(mountPoint, fsType, true);
        runProgram(program, arguments, mountPoint, timeout, std::move(done));
    };
    // Not a mount point as far as the table knows: umount says so itself.
    auto [program, arguments] = unmountCommand(mountPoint, fsType);
    runProgram(program, arguments, mountPoint, timeout,
               [mountPoint, timeout, lazily, completion = std::move(completion)](std::optional<platform::Error> error) {
                   if (!error) return completion(std::nullopt);
                   if (error->code == ETIMEDOUT) return lazily(completion);
                   probeAnswer(mountPoint, timeout, [lazily, completion, error](bool answered) {
                       if (answered) return completion(error);
                       lazily(completion);
                   });
               });
}

Completion VolumeUnmounter::tellingFailures(const std::string& volume, Completion completion) const {
    if (!showsNotices_) return completion;
    return [volume, completion = std::move(completion)](std::optional<platform::Error> error) {
        if (error) {
            // A mount point is named by its last component.
            const auto slash = volume.find_last_of('/');
            const std::string name =
                slash == std::string::npos || slash + 1 == volume.size() ? volume : volume.substr(slash + 1);
            showNotice(tr("“%1” could not be ejected.")
                           .arg(QString::fromStdString(platform::middleTruncated(name, kMaximumNameColumns))),
                       QString::fromStdString(error->localizedDescription) + QStringLiteral("\n\n") +
                           tr("Close the files and programs that use it, then choose Eject again."));
        }
        if (completion) completion(std::move(error));
    };
}

}  // namespace lanterra::desktop
