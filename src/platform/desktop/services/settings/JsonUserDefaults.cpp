#include "platform/desktop/services/settings/JsonUserDefaults.h"

#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/desktop/services/files/AtomicFile.h"
#include "platform/desktop/services/settings/ValueJson.h"

namespace lanterra::desktop {

namespace {

std::string errorText(int error) {
    char buffer[256];
    return strerror_r(error, buffer, sizeof buffer);
}

std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
        return user->pw_dir;
    }
    return "/";
}

// Appends what is left to read from `fd` to `contents`, stopping once it
// holds more than `limit` bytes; false with `error` set when a read fails.
bool readAtMost(int fd, std::size_t limit, std::string& contents, int& error) {
    char buffer[65536];
    while (contents.size() <= limit) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        if (count == 0) return true;
        contents.append(buffer, static_cast<std::size_t>(count));
    }
    return true;
}

std::string parentDirectory(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Where a new version of the file at `path` must be put so that a symbolic
// link there stays a link: the file at the end of the chain of links, also
// when it does not exist yet. `path` itself when it is not a link.
std::string writeTarget(const std::string& path) {
    // realpath answers only for a target that exists.
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
        std::string target = resolved;
        std::free(resolved);
        return target;
    }
    std::string current = path;
    // As many links as the kernel itself follows in one lookup.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) break;
        target.resize(static_cast<std::size_t>(length));
        current = target.starts_with('/') ? target : parentDirectory(current) + "/" + target;
    }
    return current;
}

// Renames `path` to `path.corrupt-N` with the first N that is free; never
// replaces an existing file. The new path, or nothing with errno set.
std::optional<std::string> renameToFreeCorruptName(const std::string& path) {
    for (int n = 1; n < 10000; ++n) {
        std::string target = path + ".corrupt-" + std::to_string(n);
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            return target;
        }
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return std::nullopt;
        // File systems without RENAME_NOREPLACE: a hard link fails just as
        // surely when the name is taken.
        if (::link(path.c_str(), target.c_str()) == 0) {
            ::unlink(path.c_str());
            return target;
        }
        if (errno != EEXIST) return std::nullopt;
    }
    errno = EEXIST;
    return std::nullopt;
}

}  // namespace

JsonUserDefaults::JsonUserDefaults(std::string filePath, platform::ProcessLog& log)
    : filePath_(std::move(filePath)), lockPath_(filePath_ + ".lock"), log_(log) {}

std::string JsonUserDefaults::defaultFilePath() {
    std::string base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/') {
        base = config;
    } else {
        base = homeDirectory();
        if (base.back() != '/') base += '/';
        base += ".config";
    }
    if (base.back() != '/') base += '/';
    return base + "lanterra/defaults.json";
}

// The exclusive lock on the side file, held for the life of this object. A
// nested use finds the lock already held and leaves it to the outer one: a
// second flock on a new descriptor would wait for ourselves.
class JsonUserDefaults::Lock {
public:
    Lock(const JsonUserDefaults& owner, bool createDirectory) : owner_(owner) {
        if (owner_.lockFd_ >= 0) return;
        if (createDirectory) {
            if (auto directoryFailure = createDirectories(parentDirectory(owner_.lockPath_))) {
                failure = directoryFailure;
                return;
            }
        }
        const int fd = ::open(owner_.lockPath_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            failure = FileWriteFailure{"lock", errno};
            return;
        }
        int locked;
        do locked = ::flock(fd, LOCK_EX);
        while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            failure = FileWriteFailure{"lock", errno};
            ::close(fd);
            return;
        }
        owner_.lockFd_ = fd;
        owns_ = true;
    }
    ~Lock() {
        if (!owns_) return;
        // Closing the only descriptor releases the lock.
        ::close(owner_.lockFd_);
        owner_.lockFd_ = -1;
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    std::optional<FileWriteFailure> failure;

private:
    const JsonUserDefaults& owner_;
    bool owns_ = false;
};

JsonUserDefaults::FileStamp JsonUserDefaults::stampOf(const struct stat& st) {
    return {0, st.st_dev, st.st_ino, st.st_size, static_cast<std::int64_t>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec};
}

JsonUserDefaults::FileStamp JsonUserDefaults::currentStamp(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return stampOf(st);
    // ENOTDIR: a component of the path is a file, so there is no settings
    // file there either.
    FileStamp missing;
    missing.error = errno == ENOTDIR ? ENOENT : errno;
    return missing;
}

std::optional<platform::Value> JsonUserDefaults::object(const std::string& key) const {
    refresh();
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

void JsonUserDefaults::setObject(const std::string& key, platform::Value value) {
    // Reading and writing under one lock: a key another process wrote since
    // our last read is in the file we write.
    Lock lock(*this, true);
    refresh();
    // A file this write would replace but could not read goes aside first;
    // that may find a newer, readable file instead.
    if (!lock.failure && unparsed_) setAsideUnparsedFile();
    values_.insert_or_assign(key, std::move(value));
    if (lock.failure) {
        log_.log("Lanterra defaults write error: " + filePath_ + ": " + lock.failure->step + ": " +
                 errorText(lock.failure->error));
        return;
    }
    save();
}

void JsonUserDefaults::refresh() const {
    if (seen_ && *seen_ == currentStamp(filePath_)) return;
    load();
}

void JsonUserDefaults::load() const {
    values_.clear();
    keepInPlace_.reset();
    unparsed_.reset();

    auto cannotRead = [&](int error) {
        keepInPlace_ = "not replacing a file that could not be read";
        log_.log("Lanterra defaults error: cannot read " + filePath_ + ": " + errorText(error));
    };
    auto notARegularFile = [&] {
        keepInPlace_ = "not replacing something that is not a regular file";
        log_.log("Lanterra defaults error: " + filePath_ +
                 " is not a regular file; it is left in place and read as no defaults");
    };
    auto tooLarge = [&] {
        keepInPlace_ = "not replacing a file too large to be read";
        log_.log("Lanterra defaults error: " + filePath_ + " is larger than " +
                 std::to_string(maximumFileSize / (1024 * 1024)) +
                 " MiB; it is left in place and read as no defaults");
    };

    // Only a regular file is opened: opening a FIFO for reading could wait
    // for a writer, and a device could do anything.
    struct stat st {};
    if (::stat(filePath_.c_str(), &st) != 0) {
        seen_ = currentStamp(filePath_);
        if (seen_->error != ENOENT) cannotRead(seen_->error);
        return;
    }
    seen_ = stampOf(st);
    if (!S_ISREG(st.st_mode)) {
        notARegularFile();
        return;
    }
    // O_NONBLOCK too, in case a FIFO took the file's place since the stat.
    const int fd = ::open(filePath_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        seen_ = currentStamp(filePath_);
        if (error != ENOENT && error != ENOTDIR) cannotRead(error);
        return;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        notARegularFile();
        return;
    }
    // What was read is the version opened, whatever the path shows later.
    seen_ = stampOf(opened);
    if (opened.st_size > maximumFileSize) {
        ::close(fd);
        tooLarge();
        return;
    }
    std::string contents;
    int error = 0;
    // The file may grow while it is read; no more than the limit is kept.
    const bool read = readAtMost(fd, static_cast<std::size_t>(maximumFileSize), contents, error);
    ::close(fd);
    if (!read) {
        // Unreadable for now (a permission, an I/O error): start empty, but
        // leave the file alone.
        cannotRead(error);
        return;
    }
    if (contents.size() > static_cast<std::size_t>(maximumFileSize)) {
        tooLarge();
        return;
    }

    std::string whyNot;
    auto settings = parseJsonObject(contents, whyNot);
    if (!settings) {
        // Perhaps only half written (an editor truncates, then writes): a
        // read never moves it. Only a write, which would replace it, does.
        unparsed_ = whyNot;
        log_.log("Lanterra defaults error: " + filePath_ + " is " + whyNot +
                 "; it is read as no defaults and will be moved aside before a change is saved");
        return;
    }
    values_ = std::move(*settings);
}

void JsonUserDefaults::setAsideUnparsedFile() {
    for (int attempt = 0; unparsed_; ++attempt) {
        if (currentStamp(filePath_) != *seen_) {
            // Replaced since it was read (an editor finishing its save):
            // read the new one instead. A file that keeps changing is left
            // alone and not replaced.
            if (attempt == 2) {
                unparsed_.reset();
                keepInPlace_ = "not replacing a file that keeps changing";
                return;
            }
            load();
            continue;
        }
        const std::string reason = *unparsed_;
        unparsed_.reset();
        // Through a symbolic link, the file itself goes aside and the link
        // stays for the write to fill.
        const std::string target = writeTarget(filePath_);
        if (auto moved = renameToFreeCorruptName(target)) {
            seen_ = currentStamp(filePath_);
            log_.log("Lanterra defaults error: " + filePath_ + " is " + reason + "; it was moved aside to " +
                     *moved + " before new defaults were saved");
            return;
        }
        const int error = errno;
        keepInPlace_ = "not replacing a file that could not be read";
        log_.log("Lanterra defaults error: " + filePath_ + " is " + reason + " and could not be moved aside (" +
                 errorText(error) + "); it is kept and no changes will be saved");
    }
}

void JsonUserDefaults::save() {
    if (keepInPlace_) {
        log_.log("Lanterra defaults write error: " + filePath_ + ": " + *keepInPlace_);
        return;
    }
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) document[key] = toJson(value);
    // Text that is not UTF-8 cannot be written as JSON; such bytes are
    // written as U+FFFD rather than losing the whole file.
    std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    const std::string target = writeTarget(filePath_);
    // Holding the lock every save takes, any temporary found beside the file
    // was left by a save that was killed before it finished.
    removeLeftoverTemporaries(target);
    if (auto failure = replaceFileAtomically(target, text, 0600)) {
        log_.log("Lanterra defaults write error: " + filePath_ + ": " + failure->step + ": " +
                 errorText(failure->error));
        return;
    }
    // What is there now is what this object holds; no other writer can have
    // come in between while the lock is held.
    seen_ = currentStamp(filePath_);
}

}  // namespace lanterra::desktop
