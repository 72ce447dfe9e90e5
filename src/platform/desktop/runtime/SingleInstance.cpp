#include "platform/desktop/runtime/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <QSocketNotifier>

namespace lanterra::desktop {

namespace {

constexpr char kActivateMessage[] = "activate\n";

// The socket address of `path`, if the path fits in one.
std::optional<sockaddr_un> socketAddress(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

// Whether the process at the other end of `connection` runs as this user.
bool peerIsThisUser(int connection) {
    ucred peer{};
    socklen_t length = sizeof(peer);
    return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::getuid();
}

}  // namespace

SingleInstance::SingleInstance(std::string directory) : directory_(std::move(directory)) {}

SingleInstance::~SingleInstance() { release(); }

void SingleInstance::release() {
    // The socket first: once the lock is free its name belongs to the next
    // instance, which removes what it finds there.
    notifier_.reset();
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        ::unlink(socketPath().c_str());
    }
    listenFd_ = -1;
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

bool SingleInstance::claim() {
    if (lockFd_ >= 0) return true;
    if (directory_.empty()) return true;
    // Close-on-exec, so that no child (the restart's shell above all) keeps
    // the lock after this process has gone.
    const int fd = ::open(lockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool heldElsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        if (!heldElsewhere) return true;
        tellRunningInstance();
        return false;
    }
    lockFd_ = fd;
    listen();
    return true;
}

void SingleInstance::listen() {
    const auto address = socketAddress(socketPath());
    if (!address) return;
    // Holding the lock, this process owns the socket's name: whatever is
    // there was left by one that ended without cleaning up.
    ::unlink(socketPath().c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0 ||
        ::chmod(socketPath().c_str(), 0600) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return;
    }
    listenFd_ = fd;
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { acceptWaitingStarts(); });
}

void SingleInstance::acceptWaitingStarts() {
    // A start only needs to be heard: connecting is the whole message.
    while (true) {
        const int connection = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) return;
        const bool fromThisUser = peerIsThisUser(connection);
        ::close(connection);
        if (fromThisUser && handler_) handler_();
    }
}

void SingleInstance::tellRunningInstance() const {
    const auto address = socketAddress(socketPath());
    if (!address) return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    // A running instance that does not answer within a second is not waited
    // for: this start gives way all the same.
    const timeval timeout{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0)
        (void)::send(fd, kActivateMessage, sizeof(kActivateMessage) - 1, MSG_NOSIGNAL);
    ::close(fd);
}

bool SingleInstance::isPrivateDirectory(const std::string& directory) {
    // Only a folder of this user's that nobody else can read or write: in a
    // shared one another user could hold the lock or answer on the socket.
    struct stat st {};
    return ::lstat(directory.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 0077) == 0;
}

std::string SingleInstance::defaultDirectory() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime != nullptr && runtime[0] == '/' && isPrivateDirectory(runtime))
        return runtime;
    const char* temporary = std::getenv("TMPDIR");
    std::string directory = std::string(temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp") +
                            "/lanterra-" + std::to_string(::getuid());
    ::mkdir(directory.c_str(), 0700);
    if (!isPrivateDirectory(directory)) return {};
    return directory;
}

}  // namespace lanterra::desktop
