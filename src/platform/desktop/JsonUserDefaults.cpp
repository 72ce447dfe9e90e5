#include "platform/desktop/JsonUserDefaults.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/desktop/AtomicFile.h"
#include "platform/desktop/ValueJson.h"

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

enum class ReadOutcome { read, missing, failed };

ReadOutcome readWholeFile(const std::string& path, std::string& contents, int& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        // ENOTDIR: a component of the path is a file, so there is no settings
        // file to keep either.
        return error == ENOENT || error == ENOTDIR ? ReadOutcome::missing : ReadOutcome::failed;
    }
    char buffer[65536];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            error = errno;
            ::close(fd);
            return ReadOutcome::failed;
        }
        if (count == 0) break;
        contents.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return ReadOutcome::read;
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
    : filePath_(std::move(filePath)), log_(log) {}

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

std::optional<platform::Value> JsonUserDefaults::object(const std::string& key) const {
    loadIfNeeded();
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

void JsonUserDefaults::setObject(const std::string& key, platform::Value value) {
    loadIfNeeded();
    values_.insert_or_assign(key, std::move(value));
    save();
}

void JsonUserDefaults::removeObject(const std::string& key) {
    loadIfNeeded();
    if (values_.erase(key) == 0) return;
    save();
}

void JsonUserDefaults::loadIfNeeded() const {
    if (loaded_) return;
    loaded_ = true;

    std::string contents;
    int error = 0;
    switch (readWholeFile(filePath_, contents, error)) {
        case ReadOutcome::missing: return;
        case ReadOutcome::failed:
            // Unreadable for now (a permission, an I/O error): start empty,
            // but leave the file alone.
            unreadableFileInPlace_ = true;
            log_.log("Lanterra defaults error: cannot read " + filePath_ + ": " + errorText(error));
            return;
        case ReadOutcome::read: break;
    }

    nlohmann::json document;
    try {
        document = nlohmann::json::parse(contents);
    } catch (const nlohmann::json::parse_error& parseError) {
        // The parser's own message quotes the file's text; only the position
        // goes into the log.
        setAside("not valid JSON (at byte " + std::to_string(parseError.byte) + ")");
        return;
    }
    if (!document.is_object()) {
        setAside("its top level is not an object");
        return;
    }
    for (const auto& [key, element] : document.items()) {
        if (auto value = fromJson(element)) values_.emplace(key, std::move(*value));
    }
}

void JsonUserDefaults::setAside(const std::string& reason) const {
    if (auto target = renameToFreeCorruptName(filePath_)) {
        log_.log("Lanterra defaults error: " + filePath_ + " is " + reason + "; moved aside to " +
                 *target + ", starting with empty defaults");
        return;
    }
    const int error = errno;
    unreadableFileInPlace_ = true;
    log_.log("Lanterra defaults error: " + filePath_ + " is " + reason +
             " and could not be moved aside (" + errorText(error) +
             "); it is kept and no changes will be saved");
}

void JsonUserDefaults::save() {
    if (unreadableFileInPlace_) {
        log_.log("Lanterra defaults write error: " + filePath_ +
                 ": not replacing a file that could not be read");
        return;
    }
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) document[key] = toJson(value);
    // Text that is not UTF-8 cannot be written as JSON; such bytes are
    // written as U+FFFD rather than losing the whole file.
    std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    if (auto failure = replaceFileAtomically(filePath_, text, 0600)) {
        log_.log("Lanterra defaults write error: " + filePath_ + ": " + failure->step + ": " +
                 errorText(failure->error));
    }
}

}  // namespace lanterra::desktop
