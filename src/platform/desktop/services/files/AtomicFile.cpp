#include "platform/desktop/services/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace lanterra::desktop {

namespace {

std::string parentDirectory(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::optional<FileWriteFailure> failure(std::string step, int error) {
    return FileWriteFailure{std::move(step), error};
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<FileWriteFailure> createDirectories(const std::string& directory) {
    struct stat st {};
    if (::stat(directory.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return std::nullopt;
        return failure("create directory", ENOTDIR);
    }
    if (errno != ENOENT) return failure("create directory", errno);
    std::string parent = parentDirectory(directory);
    if (parent != directory) {
        if (auto parentFailure = createDirectories(parent)) return parentFailure;
    }
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) {
        return failure("create directory", errno);
    }
    return std::nullopt;
}

std::optional<FileWriteFailure> replaceFileAtomically(const std::string& path,
                                                      std::string_view contents, mode_t mode) {
    const std::string directory = parentDirectory(path);
    if (auto directoryFailure = createDirectories(directory)) return directoryFailure;

    // A dot name, so that a temporary is never mistaken for the file itself.
    const auto slash = path.rfind('/');
    std::string temporary = directory + "/." +
                            (slash == std::string::npos ? path : path.substr(slash + 1)) +
                            ".tmp-XXXXXX";
    // mkostemp creates the file new and readable by its owner only.
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return failure("create temporary file", errno);

    auto abandon = [&](std::string step) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return failure(std::move(step), error);
    };
    if (::fchmod(fd, mode) != 0) return abandon("set mode");
    if (!writeAll(fd, contents)) return abandon("write");
    if (::fsync(fd) != 0) return abandon("sync");
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon("close");
    if (::rename(temporary.c_str(), path.c_str()) != 0) return abandon("rename");

    // The rename itself is durable only once the directory is synced.
    int directoryFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directoryFd < 0) return failure("sync directory", errno);
    const bool synced = ::fsync(directoryFd) == 0;
    const int syncError = errno;
    ::close(directoryFd);
    if (!synced) return failure("sync directory", syncError);
    return std::nullopt;
}

}  // namespace lanterra::desktop
