/*
 * Gives each test a scratch directory of its own under a unique name and deletes the whole tree
 * when the object is destroyed. Helpers build plain string paths inside it and create files,
 * subdirectories and symbolic links there. A separate function reads a whole file by its path.
 */
#pragma once

#include <fcntl.h>
#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace lanterra::desktop::testsupport {

// A fresh directory under $TMPDIR (or /tmp), removed with everything in it
// when the object goes.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        const char* base = std::getenv("TMPDIR");
        // A relative or empty TMPDIR is ignored, so the path is always absolute. For example, with
        // TMPDIR unset the pattern is "/tmp/lanterra-test.XXXXXX".
        std::string pattern = std::string(base != nullptr && base[0] == '/' ? base : "/tmp") +
                              "/lanterra-test.XXXXXX";
        // mkdtemp rewrites the six X's in place, which is why it is given the string's writable
        // buffer; path_ is set only once that has succeeded.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    // FTW_DEPTH visits a directory's contents before the directory, so each directory is already
    // empty when remove reaches it. FTW_PHYS removes symbolic links themselves instead of
    // following them, so targets outside the tree are left alone.
    ~TemporaryDirectory() {
        ::nftw(path_.c_str(), removeOne, 16, FTW_DEPTH | FTW_PHYS);
    }
    // Copies would each delete the same tree when destroyed.
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // Writes `contents` to the file `name` (a path relative to this directory).
    std::string write(const std::string& name, const std::string& contents) const {
        std::string file = *this / name;
        // The unnamed stream is closed at the end of the statement, so the bytes are on disk when
        // the path is returned; `name` must lie in a directory that already exists.
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }
    std::string makeDirectory(const std::string& name) const {
        std::string directory = *this / name;
        ::mkdir(directory.c_str(), 0755);
        return directory;
    }
    std::string makeSymlink(const std::string& name, const std::string& target) const {
        std::string link = *this / name;
        if (::symlink(target.c_str(), link.c_str()) != 0) throw std::runtime_error("symlink failed");
        return link;
    }

private:
    // Returning 0 keeps the walk going past any entry that could not be removed.
    static int removeOne(const char* path, const struct stat*, int, struct FTW*) {
        ::remove(path);
        return 0;
    }
    std::string path_;
};

// The bytes of a whole file; empty when it cannot be read.
inline std::string readFile(const std::string& path) {
    std::string contents;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return contents;
    char buffer[4096];
    ssize_t count;
    while ((count = ::read(fd, buffer, sizeof buffer)) > 0) contents.append(buffer, static_cast<std::size_t>(count));
    ::close(fd);
    return contents;
}

}  // namespace lanterra::desktop::testsupport
