#include "platform/desktop/services/files/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <memory>

namespace lanterra::desktop {

namespace {

std::string parentDirectory(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name's start that mkostemp completes with six characters.
std::string temporaryPrefix(const std::string& path) { return "." + baseName(path) + ".tmp-"; }

constexpr std::size_t kTemplateLength = 6;

// Whether `name` is `prefix` followed by what mkostemp puts in place of
// "XXXXXX".
bool isTemporaryName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + kTemplateLength || !name.starts_with(prefix)) return false;
    for (char c : name.substr(prefix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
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
    std::string temporary = directory + "/" + temporaryPrefix(path) + "XXXXXX";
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

std::size_t removeLeftoverTemporaries(const std::string& path) {
    std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(parentDirectory(path).c_str()), &::closedir);
    if (!directory) return 0;
    const int fd = ::dirfd(directory.get());
    const std::string prefix = temporaryPrefix(path);
    std::size_t removed = 0;
    while (const dirent* entry = ::readdir(directory.get())) {
        if (!isTemporaryName(entry->d_name, prefix)) continue;
        // Never a link or a folder that happens to bear such a name.
        struct stat st {};
        if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlinkat(fd, entry->d_name, 0) == 0) ++removed;
    }
    return removed;
}

}  // namespace lanterra::desktop
