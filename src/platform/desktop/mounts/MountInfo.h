#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lanterra::desktop {

// One line of the kernel's mount table as /proc/<pid>/mountinfo shows it:
//   36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw,errors=continue
// The path-like fields are decoded (the kernel writes space, tab, newline
// and backslash as \040, \011, \012 and \134).
struct MountEntry {
    int mountId = 0;
    int parentId = 0;
    unsigned deviceMajor = 0;
    unsigned deviceMinor = 0;
    std::string root;        // the directory of the file system mounted here
    std::string mountPoint;  // where it is mounted
    std::string mountOptions;
    std::string fsType;      // "ext4", "cifs", "fuse.sshfs", ...
    std::string source;      // "/dev/sda1", "//nas/share", "user@host:", ...
    std::string superOptions;

    bool operator==(const MountEntry&) const = default;
};

// Replaces the kernel's three-digit octal escapes (\040 and the like) by the
// bytes they stand for; any other backslash is kept as it is.
std::string decodeMountInfoField(std::string_view field);

// The entries of a mountinfo text, in its order. A line that does not have
// the expected shape is left out.
std::vector<MountEntry> parseMountInfo(std::string_view text);

// Reads and parses the mount table at `path` (normally /proc/self/mountinfo);
// nothing when it cannot be read.
std::optional<std::vector<MountEntry>> readMountInfo(const std::string& path);

}  // namespace lanterra::desktop
