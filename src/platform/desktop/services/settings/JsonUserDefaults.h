#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/services/ProcessLog.h"
#include "platform/services/UserDefaults.h"

namespace lanterra::desktop {

// The user defaults kept in one JSON file per user, shared by every process
// that uses the same file. Each read and each write first looks at the file
// (one stat) and reads it again when it is not the version this object last
// read or wrote, so a reader sees the file as it is now. A change is made
// under an exclusive lock on a side file (the settings file's name plus
// ".lock", mode 0600): read the current file, change the one key, write the
// whole file atomically into a file only its owner can read (0600) in a
// directory only its owner can enter (0700). Two processes writing therefore
// never undo each other's keys. When the path is a symbolic link, the file it
// leads to is replaced and the link stays.
//
// A file that cannot be parsed (not a JSON object, nested deeper than
// ValueJson allows) reads as no defaults, with one line in the process log,
// and is left where it is: it may be a file an editor is writing right now.
// Only a change, which would replace it, first renames it aside
// (defaults.json.corrupt-1, -2, ...) with one more line. A file larger than
// maximumFileSize, or anything at the path that is not a regular file (a
// FIFO, a directory), is never read (a FIFO never even opened), reads as no
// defaults, is logged once and is left in place; every write then fails with
// one log line. A failed write is logged (one line per failure) and the new
// value still holds in this object until the file changes.
class JsonUserDefaults : public platform::UserDefaults {
public:
    JsonUserDefaults(std::string filePath, platform::ProcessLog& log);

    // $XDG_CONFIG_HOME/lanterra/defaults.json, with ~/.config in place of
    // XDG_CONFIG_HOME when it is unset or not an absolute path.
    static std::string defaultFilePath();

    // The largest settings file read: far beyond any list of servers kept by
    // hand, and small enough that reading it stays quick and cheap.
    static constexpr off_t maximumFileSize = 4 * 1024 * 1024;

    std::optional<platform::Value> object(const std::string& key) const override;
    void setObject(const std::string& key, platform::Value value) override;

private:
    // What tells one version of the file from another: stat's device, inode,
    // size and modification time, or the error stat gave (ENOENT for
    // nothing at the path).
    struct FileStamp {
        int error = 0;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        std::int64_t modifiedSeconds = 0;
        long modifiedNanoseconds = 0;

        bool operator==(const FileStamp&) const = default;
    };

    class Lock;

    static FileStamp stampOf(const struct stat& st);
    // The stamp of what is at `path` now, links followed.
    static FileStamp currentStamp(const std::string& path);

    // Reads the file again when it is not the one last read or written.
    void refresh() const;
    // Reads the file into values_.
    void load() const;
    // Under the lock, before a write: renames the file that could not be
    // parsed aside, or reads it again when it changed since.
    void setAsideUnparsedFile();
    void save();

    std::string filePath_;
    std::string lockPath_;
    platform::ProcessLog& log_;
    // The version of the file that values_ reflects; nothing before the
    // first read.
    mutable std::optional<FileStamp> seen_;
    // Set while what is at the path must not be replaced (it could not be
    // read, or could not be set aside, or is not a regular file): why.
    mutable std::optional<std::string> keepInPlace_;
    // Set while the file read could not be parsed: why, as a phrase that
    // completes "the file is".
    mutable std::optional<std::string> unparsed_;
    mutable std::map<std::string, platform::Value> values_;
    // The lock file's descriptor while this object holds the lock.
    mutable int lockFd_ = -1;
};

}  // namespace lanterra::desktop
