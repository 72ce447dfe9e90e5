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
    if (!read_ || fd_ < 0) return true;
    pollfd watch{fd_, POLLPRI, 0};
    if (::poll(&watch, 1, 0) <= 0) return false;
    return (watch.revents & (POLLPRI | POLLERR)) != 0;
}

const std::optional<std::vector<MountEntry>>& MountTableCache::table() {
    if (changedSinceLastRead()) {
        table_ = readMountInfo(path_);
        // A failed read is tried again next time: no change would be
        // reported to say that it might now succeed.
        read_ = table_.has_value();
    }
    return table_;
}

}  // namespace lanterra::desktop
