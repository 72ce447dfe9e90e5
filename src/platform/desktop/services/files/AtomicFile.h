#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lanterra::desktop {

// Why writing a file failed: the step ("create directory", "write", ...) and
// its errno value.
struct FileWriteFailure {
    std::string step;
    int error = 0;
};

// Creates `directory` and every missing parent, each with mode 0700. Nothing
// on success (also when it already exists).
std::optional<FileWriteFailure> createDirectories(const std::string& directory);

// Replaces the file at `path` by `contents` so that a reader (or a crash) sees
// either the old file or the new one whole, never a part: the bytes go to a
// new temporary file in the same directory, created with `mode`, are synced to
// disk, renamed over `path`, and the directory is synced. The directory is
// created (0700) when missing. A failed attempt leaves no temporary behind.
std::optional<FileWriteFailure> replaceFileAtomically(const std::string& path,
                                                      std::string_view contents, mode_t mode);

// Removes the temporaries that replaceFileAtomically left beside `path` when
// the process was killed between creating and renaming one: regular files
// named like them (".<name>.tmp-" and six letters or digits), nothing else.
// Only for a caller that holds the lock every writer of `path` takes, so no
// temporary it finds is still being written. Gives how many it removed.
std::size_t removeLeftoverTemporaries(const std::string& path);

}  // namespace lanterra::desktop
