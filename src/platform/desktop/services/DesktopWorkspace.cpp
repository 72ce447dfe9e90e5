#include "platform/desktop/services/DesktopWorkspace.h"

#include <sys/stat.h>

#include <QByteArray>
#include <QFile>
#include <QMimeDatabase>
#include <QUrl>

#include "platform/Platform.h"
#include "platform/desktop/mounts/MountClassification.h"
#include "platform/desktop/mounts/MountInfo.h"
#include "platform/desktop/mounts/MountTableCache.h"
#include "platform/desktop/mounts/MountedVolumes.h"
#include "platform/desktop/mounts/ShareMounter.h"
#include "platform/desktop/mounts/VolumeUnmounter.h"
#include "platform/desktop/services/DefaultApplicationOpener.h"

namespace lanterra::desktop {

namespace {

constexpr platform::Size iconSize{32, 32};

// Decided from the mount table alone: a share's mount point must never be
// asked about, since the share may not answer.
bool isNetworkMountPoint(MountTableCache& mounts, std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const auto table = mounts.table();
    if (!table) return false;
    // The last mount at a place is the one that can be seen there.
    for (auto entry = table->rbegin(); entry != table->rend(); ++entry) {
        if (entry->mountPoint == path) return isNetworkFileSystem(entry->fsType);
    }
    // Each folder right inside GVfs's FUSE bridge is the root of a GVfs mount.
    if (auto fuseDirectory = gvfsFuseDirectory(*table)) {
        auto slash = path.rfind('/');
        return slash != std::string_view::npos && slash > 0 && path.substr(0, slash) == *fuseDirectory;
    }
    return false;
}

}  // namespace

DesktopWorkspace::DesktopWorkspace() : DesktopWorkspace("/proc/self/mountinfo") {}

DesktopWorkspace::DesktopWorkspace(std::string mountInfoPath)
    : mounts_(std::make_unique<MountTableCache>(std::move(mountInfoPath))),
      shareMounter_(std::make_unique<ShareMounter>([](std::string_view line) {
          if (platform::isInstalled()) platform::current().processLog().log(line);
      })),
      opener_(std::make_unique<DefaultApplicationOpener>()),
      unmounter_(std::make_unique<VolumeUnmounter>(*mounts_)) {}

DesktopWorkspace::~DesktopWorkspace() = default;

bool DesktopWorkspace::openURL(const platform::Url& url) {
    if (auto request = shareMountRequest(url)) {
        shareMounter_->mount(std::move(*request));
        return true;
    }
    // Another program would get the URL on its command line, readable by
    // every user in /proc: a password never goes there.
    if (url.password()) return false;
    if (url.scheme().empty()) return false;
    opener_->open(url);
    return true;
}

platform::Image DesktopWorkspace::iconForFile(const std::string& path) {
    platform::Image image;
    image.size = iconSize;

    // The status menu asks for the icon of each share's mount point while
    // it is built, on the main thread: that answer comes from the mount
    // table, before anything looks at the path itself.
    if (isNetworkMountPoint(*mounts_, path)) {
        image.name = "folder-remote";
        return image;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        image.name = "folder";
        return image;
    }

    // By name only: matching by content would read the file.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(
        QFile::decodeName(QByteArray::fromStdString(path)), QMimeDatabase::MatchExtension);
    QString name = type.iconName();
    if (name.isEmpty()) name = type.genericIconName();
    image.name = name.isEmpty() ? std::string("text-x-generic") : name.toStdString();
    return image;
}

void DesktopWorkspace::unmountAndEjectDevice(const platform::Url& url, EjectCompletion completion) {
    unmounter_->unmount(url, std::move(completion));
}

}  // namespace lanterra::desktop
