#include "platform/desktop/mounts/VolumeUnmounter.h"

#include <gio/gio.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <cerrno>
#include <memory>

#include "platform/desktop/mounts/GvfsMounts.h"
#include "platform/desktop/mounts/MountTableCache.h"

namespace lanterra::desktop {

namespace {

// Runs `completion` from the event loop, so it never runs inside unmount().
void completeLater(VolumeUnmounter::Completion completion, std::optional<platform::Error> error) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [completion = std::move(completion), error = std::move(error)] {
            if (completion) completion(error);
        },
        Qt::QueuedConnection);
}

platform::Error gioError(const GError* error, const std::string& mountPoint) {
    return platform::Error{g_quark_to_string(error->domain), error->code,
                           error->message ? error->message : "", {{"NSFilePath", mountPoint}}};
}

struct GioUnmount {
    std::string mountPoint;
    VolumeUnmounter::Completion completion;

    static void finished(GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<GioUnmount> unmount(static_cast<GioUnmount*>(data));
        GError* error = nullptr;
        std::optional<platform::Error> failure;
        if (!g_mount_unmount_with_operation_finish(G_MOUNT(source), result, &error)) {
            failure = gioError(error, unmount->mountPoint);
            g_error_free(error);
        }
        // Already on the main thread, called from the GLib main context.
        if (unmount->completion) unmount->completion(std::move(failure));
    }
};

bool isFuseType(std::string_view fsType) { return fsType == "fuse" || fsType.starts_with("fuse."); }

}  // namespace

VolumeUnmounter::VolumeUnmounter(MountTableCache& mounts) : mounts_(mounts) {}

std::pair<std::string, std::vector<std::string>> VolumeUnmounter::unmountCommand(const std::string& mountPoint,
                                                                                   const std::string& fsType) {
    // "--" ends the options, so no path can be read as one.
    if (isFuseType(fsType)) return {"fusermount3", {"-u", "--", mountPoint}};
    return {"umount", {"--", mountPoint}};
}

void VolumeUnmounter::unmount(const platform::Url& url, Completion completion) {
    if (!url.isFileUrl()) {
        completeLater(std::move(completion),
                      platform::Error{programErrorDomain, EINVAL, "Only a mount point can be unmounted.",
                                      {{"NSURL", url.string()}}});
        return;
    }
    const std::string mountPoint = url.path();
    if (GMount* mount = remoteGvfsMountAt(mountPoint)) {
        auto* data = new GioUnmount{mountPoint, std::move(completion)};
        g_mount_unmount_with_operation(mount, G_MOUNT_UNMOUNT_NONE, nullptr, nullptr, &GioUnmount::finished, data);
        g_object_unref(mount);
        return;
    }
    runProgram(mountPoint, std::move(completion));
}

void VolumeUnmounter::runProgram(const std::string& mountPoint, Completion completion) {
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
    // Not a mount point as far as the table knows: umount says so itself.
    auto [program, arguments] = unmountCommand(mountPoint, fsType);

    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(QString::fromStdString(program));
    QStringList argumentList;
    for (const auto& argument : arguments) argumentList << QString::fromStdString(argument);
    process->setArguments(argumentList);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());

    auto done = std::make_shared<Completion>(std::move(completion));
    const auto finish = [process, done](std::optional<platform::Error> error) {
        if (!*done) return;
        completeLater(std::exchange(*done, nullptr), std::move(error));
        process->deleteLater();
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, finish, program, mountPoint](int exitCode, QProcess::ExitStatus status) {
                         if (status == QProcess::NormalExit && exitCode == 0) return finish(std::nullopt);
                         QString message = QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
                         if (message.isEmpty()) message = process->errorString();
                         finish(platform::Error{programErrorDomain, status == QProcess::NormalExit ? exitCode : -1,
                                                message.toStdString(),
                                                {{"NSFilePath", mountPoint}, {"program", program}}});
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, finish, program, mountPoint](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart) return;  // finished() follows the others
                         finish(platform::Error{programErrorDomain, -1, process->errorString().toStdString(),
                                                {{"NSFilePath", mountPoint}, {"program", program}}});
                     });
    process->start();
}

}  // namespace lanterra::desktop
