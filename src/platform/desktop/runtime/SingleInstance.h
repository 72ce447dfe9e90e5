#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QObject>

class QSocketNotifier;

namespace lanterra::desktop {

// One running utility per user session. The first process to start holds
// an exclusive lock in the session's runtime directory for its whole life
// and listens on a local socket beside it; a later start finds the lock
// taken, tells the running one through the socket, and gives way. The
// socket only this user may reach, and the running instance hears only
// processes of this user on it. The lock
// goes with the process however it ends, so a crash never blocks the next
// start, and a restart that waits for the old process to end is never
// refused.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    // Keeps its lock file and socket in `directory`, which must exist.
    explicit SingleInstance(std::string directory);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process is now the one instance (also when the lock
    // cannot be taken at all: running twice beats not running). False when
    // another instance runs; it has then been told, if it could be reached
    // within a second.
    bool claim();

    // Lets go of the lock and stops listening, so that a new instance can
    // start at once, while this process is still ending. Nothing when it
    // does not hold the lock.
    void release();
    bool holdsLock() const { return lockFd_ >= 0; }

    // Called on the main thread each time a later start reported itself.
    void setActivationHandler(std::function<void()> handler) { handler_ = std::move(handler); }

    std::string lockPath() const { return directory_ + "/lanterra.lock"; }
    std::string socketPath() const { return directory_ + "/lanterra.socket"; }

    // $XDG_RUNTIME_DIR when it is set and private to this user (owned by
    // them, mode 0700); otherwise a folder of this user's own in the
    // temporary directory, created with mode 0700 and checked the same way
    // (empty when no such folder can be had).
    static std::string defaultDirectory();
    // Whether `directory` is a folder (not a link) owned by this user that
    // no one else may read, write or enter.
    static bool isPrivateDirectory(const std::string& directory);

private:
    void listen();
    void acceptWaitingStarts();
    void tellRunningInstance() const;

    std::string directory_;
    int lockFd_ = -1;
    int listenFd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> handler_;
};

}  // namespace lanterra::desktop
