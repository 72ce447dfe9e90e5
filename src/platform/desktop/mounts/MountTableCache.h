#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/desktop/mounts/MountInfo.h"

namespace lanterra::desktop {

// The mount table, read again only when it has changed. The kernel marks
// /proc/self/mountinfo with an exceptional condition (POLLPRI) whenever a
// mount is added or removed; asking costs one poll() with no wait. A plain
// file (a test's table) never reports a change, so it is read once.
// Safe to use from several threads at once.
class MountTableCache {
public:
    explicit MountTableCache(std::string path);
    ~MountTableCache();
    MountTableCache(const MountTableCache&) = delete;
    MountTableCache& operator=(const MountTableCache&) = delete;

    // The current table, which stays as it is for its holder while the
    // cache moves on; null when it cannot be read (and then it is read
    // again on the next call).
    std::shared_ptr<const std::vector<MountEntry>> table();

    // The table as it was last read by table(), without asking whether it
    // has changed since: no system call, for questions asked once per entry
    // of a listing. Read now only when it has never been read (or the last
    // read failed).
    std::shared_ptr<const std::vector<MountEntry>> lastRead();

private:
    bool changedSinceLastRead();
    void readAgain();

    std::string path_;
    int fd_ = -1;
    std::mutex mutex_;
    std::shared_ptr<const std::vector<MountEntry>> table_;
};

}  // namespace lanterra::desktop
