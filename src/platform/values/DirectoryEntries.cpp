/*
 * Builds a directory listing one child at a time. Every name goes into one shared byte block, and
 * each child gets a small entry holding its file name's offset, length and flags. Names that
 * differ from the file name go to a side table keyed by the child's index, and the lookups consult
 * it only when the flags say so.
 */
#include "platform/values/DirectoryEntries.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace lanterra::platform {

void DirectoryEntries::reserve(std::size_t entries, std::size_t nameBytes) {
    entries_.reserve(entries);
    names_.reserve(nameBytes);
}

DirectoryEntries::Span DirectoryEntries::append(std::string_view text) {
    // Offsets are 32-bit to keep an entry small; 4 GiB of names is beyond
    // any directory a menu could list.
    if (names_.size() + text.size() > std::numeric_limits<std::uint32_t>::max()) {
        // The check comes before the append, so a throw leaves the block unchanged.
        throw std::length_error("directory listing: more than 4 GiB of names");
    }
    Span span{static_cast<std::uint32_t>(names_.size()), static_cast<std::uint32_t>(text.size())};
    names_.append(text);
    return span;
}

DirectoryEntries::Entry DirectoryEntries::appendFileName(std::string_view fileName) {
    // A file name is at most 255 bytes on every file system this lists.
    if (fileName.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw std::length_error("directory listing: a file name longer than 64 KiB");
    }
    // Both limits are checked before append(), so a rejected child adds neither name bytes nor an
    // entry.
    if (entries_.size() >= (std::size_t{1} << 31)) {
        throw std::length_error("directory listing: more than 2 billion children");
    }
    const Span file = append(fileName);
    Entry entry;
    entry.offset = file.offset;
    entry.length = static_cast<std::uint16_t>(file.length);
    return entry;
}

void DirectoryEntries::addNamedAsFile(std::string_view fileName, bool isDirectory) {
    Entry entry = appendFileName(fileName);
    // These are the flags add() would set for values whose two names equal the file name, but
    // without comparing them. listedAsDirectoryFlag stays clear, yet listedAsDirectory() still
    // reports true through directoryFlag.
    entry.flags = valuesReadFlag | localizedNameFlag | localizedIsFileNameFlag | nameFlag | nameIsFileNameFlag;
    if (isDirectory) entry.flags |= directoryFlag;
    entries_.push_back(entry);
}

void DirectoryEntries::add(std::string_view fileName, const std::optional<Values>& values, bool listedAsDirectory) {
    Entry entry = appendFileName(fileName);
    if (listedAsDirectory) entry.flags |= listedAsDirectoryFlag;
    if (values) {
        entry.flags |= valuesReadFlag;
        if (values->isDirectory) entry.flags |= directoryFlag;
        OtherNames other;
        bool differs = false;
        if (values->localizedName) {
            entry.flags |= localizedNameFlag;
            // Example: for file "a.txt" with localized name "a.txt" and name "A", only "A" is
            // appended; the localized name is served from the file name.
            if (*values->localizedName == fileName) {
                entry.flags |= localizedIsFileNameFlag;
            } else {
                other.localizedName = append(*values->localizedName);
                differs = true;
            }
        }
        if (values->name) {
            entry.flags |= nameFlag;
            if (*values->name == fileName) {
                entry.flags |= nameIsFileNameFlag;
            } else {
                other.name = append(*values->name);
                differs = true;
            }
        }
        if (differs) {
            // The entry is pushed only after this, so entries_.size() is this child's own index.
            // Children arrive in order, so others_ stays sorted by index, which otherNames()
            // relies on.
            other.index = static_cast<std::uint32_t>(entries_.size());
            others_.push_back(other);
        }
    }
    entries_.push_back(entry);
}

// Precondition: the child has an OtherNames record, which holds only when a flag says a separately
// stored name exists.
const DirectoryEntries::OtherNames& DirectoryEntries::otherNames(std::size_t index) const {
    return *std::lower_bound(others_.begin(), others_.end(), index,
                             [](const OtherNames& other, std::size_t wanted) { return other.index < wanted; });
}

std::optional<std::string_view> DirectoryEntries::localizedName(std::size_t index) const {
    const std::uint8_t flags = entries_[index].flags;
    if ((flags & localizedNameFlag) == 0) return std::nullopt;
    // This flag is checked first, so the zero Span left in OtherNames for a name equal to the file
    // name is never read.
    if ((flags & localizedIsFileNameFlag) != 0) return fileName(index);
    return view(otherNames(index).localizedName);
}

std::optional<std::string_view> DirectoryEntries::name(std::size_t index) const {
    const std::uint8_t flags = entries_[index].flags;
    if ((flags & nameFlag) == 0) return std::nullopt;
    if ((flags & nameIsFileNameFlag) != 0) return fileName(index);
    return view(otherNames(index).name);
}

}  // namespace lanterra::platform
