#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/mounts/MountInfo.h"

namespace lanterra::desktop {

// The mount table, read again only when it has changed. The kernel marks
// /proc/self/mountinfo with an exceptional condition (POLLPRI) whenever a
// mount is added or removed; asking costs one poll() with no wait. A plain
// file (a test's table) never reports a change, so it is read once.
class MountTableCache {
public:
    explicit MountTableCache(std::string path);
    ~MountTableCache();
    MountTableCache(const MountTableCache&) = delete;
    MountTableCache& operator=(const MountTableCache&) = delete;

    // The current table; nothing when it cannot be read (and then it is
    // read again on the next call).
    const std::optional<std::vector<MountEntry>>& table();

private:
    bool changedSinceLastRead();

    std::string path_;
    int fd_ = -1;
    bool read_ = false;
    std::optional<std::vector<MountEntry>> table_;
};

}  // namespace lanterra::desktop
