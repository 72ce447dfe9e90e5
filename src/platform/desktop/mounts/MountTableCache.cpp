#include "platform/desktop/mounts/MountTableCache.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace lanterra::desktop {

MountTableCache::MountTableCache(std::string path) : path_(std::move(path)) {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
}

MountTableCache::~MountTableCache() {
    if (fd_ >= 0) ::close(fd_);
}

// Each poll() that reports the change also clears it for this descriptor.
bool MountTableCache::changedSinceLastRead() {
    if (!table_ || fd_ < 0) return true;
    pollfd watch{fd_, POLLPRI, 0};
    if (::poll(&watch, 1, 0) <= 0) return false;
    return (watch.revents & (POLLPRI | POLLERR)) != 0;
}

// A failed read leaves no table, so it is tried again next time: no change
// would be reported to say that it might now succeed.
void MountTableCache::readAgain() {
    auto read = readMountInfo(path_);
    table_ = read ? std::make_shared<const std::vector<MountEntry>>(std::move(*read)) : nullptr;
}

std::shared_ptr<const std::vector<MountEntry>> MountTableCache::table() {
    std::lock_guard lock(mutex_);
    if (changedSinceLastRead()) readAgain();
    return table_;
}

std::shared_ptr<const std::vector<MountEntry>> MountTableCache::lastRead() {
    std::lock_guard lock(mutex_);
    if (!table_) readAgain();
    return table_;
}

}  // namespace lanterra::desktop
