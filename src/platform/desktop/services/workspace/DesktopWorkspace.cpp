#include "platform/desktop/services/workspace/DesktopWorkspace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>
#include <system_error>

#include <QByteArray>
#include <QFile>
#include <QMimeDatabase>
#include <QUrl>

#include "platform/runtime/Platform.h"
#include "platform/values/ServerAddress.h"
#include "platform/desktop/mounts/ShareMountRequest.h"
#include "platform/desktop/mounts/DesktopMounts.h"
#include "platform/desktop/mounts/ShareMounter.h"
#include "platform/desktop/mounts/VolumeUnmounter.h"
#include "platform/desktop/services/workspace/DefaultApplicationOpener.h"
#include "platform/desktop/services/workspace/FileManagerName.h"

namespace lanterra::desktop {

namespace {

constexpr platform::Size iconSize{32, 32};

// The icon of a file's type as its name tells it, from the one MIME database
// of the process (safe to use from any thread). By name only: matching by
// content would read the file, which could stall on a slow share. Only the
// last component is handed over: the database matches that alone, and its
// case-insensitive patterns lowercase what they are given again and again.
std::string fileIconName(const std::string& path) {
    static const QMimeDatabase database;
    const std::string_view fileName = std::string_view(path).substr(path.rfind('/') + 1);
    const QByteArray bytes(fileName.data(), static_cast<qsizetype>(fileName.size()));
    const QMimeType type = database.mimeTypeForFile(QFile::decodeName(bytes), QMimeDatabase::MatchExtension);
    QString name = type.iconName();
    if (name.isEmpty()) name = type.genericIconName();
    return name.isEmpty() ? std::string("text-x-generic") : name.toStdString();
}

}  // namespace

DesktopWorkspace::DesktopWorkspace() : DesktopWorkspace(std::make_shared<DesktopMounts>()) {}

DesktopWorkspace::DesktopWorkspace(std::string mountInfoPath)
    : DesktopWorkspace(std::make_shared<DesktopMounts>(std::move(mountInfoPath))) {}

DesktopWorkspace::DesktopWorkspace(std::shared_ptr<DesktopMounts> mounts)
    : mounts_(std::move(mounts)),
      shareMounter_(std::make_unique<ShareMounter>([](std::string_view line) {
          if (platform::isInstalled()) platform::current().processLog().log(line);
      })),
      opener_(std::make_unique<DefaultApplicationOpener>()),
      unmounter_(std::make_unique<VolumeUnmounter>(mounts_->table())) {}

DesktopWorkspace::~DesktopWorkspace() = default;

bool DesktopWorkspace::openURL(const platform::Url& url) {
    // A password belongs in the secret store or in the mount's own answer
    // to the server; another program would even get the URL on its command
    // line, readable by every user in /proc.
    if (url.password()) return false;
    if (auto address = platform::ServerAddress::from(url.string())) {
        shareMounter_->mount(shareMountRequest(*address));
        return true;
    }
    if (url.scheme().empty()) return false;
    opener_->open(url);
    return true;
}

void DesktopWorkspace::mountShare(const platform::MountRequest& request, MountCompletion completion) {
    shareMounter_->mount(shareMountRequest(request), std::move(completion));
}

void DesktopWorkspace::mountShare(const platform::ServerAddress& address, MountCompletion completion) {
    shareMounter_->mount(shareMountRequest(address), std::move(completion));
}

void DesktopWorkspace::setSecretLookup(SecretLookup lookup) { shareMounter_->setSecretLookup(std::move(lookup)); }

void DesktopWorkspace::setSecretSave(SecretSave save) { shareMounter_->setSecretSave(std::move(save)); }

platform::Image DesktopWorkspace::iconForFile(const std::string& path) {
    platform::Image image;
    image.size = iconSize;

    // The status menu asks for the icon of each share's mount point while
    // it is built, on the main thread: that answer comes from the mount
    // table, before anything looks at the path itself.
    if (mounts_->isNetworkMountPoint(path)) {
        image.name = "folder-remote";
        return image;
    }
    struct stat st {};
    image.name = ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? "folder" : fileIconName(path);
    return image;
}

platform::Image DesktopWorkspace::iconForItem(const std::string& path, bool isDirectory) {
    platform::Image image;
    image.size = iconSize;
    if (!isDirectory) {
        image.name = fileIconName(path);
    } else {
        // A folder may be where another share is mounted.
        image.name = mounts_->isNetworkMountPoint(path) ? "folder-remote" : "folder";
    }
    return image;
}

std::string DesktopWorkspace::fileManagerName() {
    if (!fileManagerName_) fileManagerName_ = defaultFileManagerName();
    return *fileManagerName_;
}

void DesktopWorkspace::unmountAndEjectDevice(const platform::Url& url, EjectCompletion completion) {
    unmounter_->unmount(url, std::move(completion));
}

std::vector<platform::RunningApplication> DesktopWorkspace::runningApplications() {
    std::vector<platform::RunningApplication> running;
    std::error_code error;
    const uid_t self = ::getuid();
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        struct stat status {};
        if (::stat(entry.path().c_str(), &status) != 0 || status.st_uid != self) continue;
        std::error_code unreadable;
        const auto program = std::filesystem::read_symlink(entry.path() / "exe", unreadable);
        platform::RunningApplication application;
        if (!unreadable && program.is_absolute())
            application.bundleURL = platform::Url::fileUrl(program.parent_path().string(), true);
        running.push_back(std::move(application));
    }
    return running;
}

}  // namespace lanterra::desktop
