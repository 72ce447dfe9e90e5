#include "platform/desktop/services/files/ListingReserve.h"

#include <linux/magic.h>

#include <algorithm>

namespace lanterra::desktop {

namespace {

// What tmpfs adds to a directory's size for each entry, "." and ".." included.
constexpr std::size_t tmpfsBytesPerEntry = 20;
// The smallest ext4 directory record: an 8-byte header and a name padded to 4.
constexpr std::size_t smallestRecord = 12;
// The name bytes guessed per entry where the size does not bound them.
constexpr std::size_t guessedNameBytes = 32;

}  // namespace

ListingReserve ListingReserve::forDirectory(std::int64_t directorySize, std::int64_t fileSystemType) {
    if (directorySize <= 0) return {};
    const auto size = static_cast<std::size_t>(directorySize);
    ListingReserve reserve;
    if (fileSystemType == TMPFS_MAGIC) {
        reserve.entries = std::min(size / tmpfsBytesPerEntry, entryCap);
        reserve.nameBytes = reserve.entries * guessedNameBytes;
    } else {
        reserve.entries = std::min(size / smallestRecord, entryCap);
        reserve.nameBytes = std::min(size, entryCap * guessedNameBytes);
    }
    return reserve;
}

}  // namespace lanterra::desktop
