#pragma once

#include <cstddef>
#include <cstdint>

namespace lanterra::desktop {

// Room to reserve before listing a directory, so that a big listing is laid
// out once instead of regrowing (each regrowth moves every entry and name
// read so far). Reserved room that is never filled costs only address
// space: untouched pages are never backed.
struct ListingReserve {
    std::size_t entries = 0;
    std::size_t nameBytes = 0;

    // From the size the directory reports and the type of its file system
    // (statfs's f_type). tmpfs counts 20 bytes for every entry, so its size
    // gives the count itself. A disk file system (ext4, xfs, btrfs, ...)
    // keeps every name inside the directory's blocks, so the size bounds the
    // names' bytes, and no entry takes fewer than 12 bytes of it. Anything
    // else (FUSE, network file systems) reports sizes that say little: the
    // same bound is used, the listing grows past it when it must. Capped,
    // since a directory that once held millions of entries keeps its size
    // on ext4 after they are gone.
    static ListingReserve forDirectory(std::int64_t directorySize, std::int64_t fileSystemType);

    // At most this many entries are reserved at once.
    static constexpr std::size_t entryCap = std::size_t{1} << 21;
};

}  // namespace lanterra::desktop
