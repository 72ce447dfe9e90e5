#include "platform/desktop/runtime/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <QLocalServer>
#include <QLocalSocket>

namespace lanterra::desktop {

namespace {

constexpr int kTellTimeoutMs = 1000;
const QByteArray kActivateMessage = QByteArrayLiteral("activate\n");

}  // namespace

SingleInstance::SingleInstance(std::string directory) : directory_(std::move(directory)) {}

SingleInstance::~SingleInstance() { release(); }

void SingleInstance::release() {
    // The socket first: once the lock is free its name belongs to the next
    // instance, which removes what it finds there.
    if (server_) {
        server_->close();
        server_.reset();
    }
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
    const QString path = QString::fromStdString(socketPath());
    // Holding the lock, this process owns the socket's name: whatever is
    // there was left by one that ended without cleaning up.
    QLocalServer::removeServer(path);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* connection = server_->nextPendingConnection()) {
            QObject::connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
            connection->disconnectFromServer();
            if (handler_) handler_();
        }
    });
    server_->listen(path);
}

void SingleInstance::tellRunningInstance() const {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath()));
    if (!socket.waitForConnected(kTellTimeoutMs)) return;
    socket.write(kActivateMessage);
    socket.waitForBytesWritten(kTellTimeoutMs);
    socket.disconnectFromServer();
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
