/*
 * Holds a directory listing compactly: the bytes of every name go into the one string names_, and
 * each Entry keeps 32-bit offset and length spans into it, plus flags for the values that were
 * read. A localized or display name equal to the file name reuses the file name's span instead of
 * adding bytes.
 */
#include "platform/DirectoryEntries.h"

#include <limits>
#include <stdexcept>

namespace lanterra::platform {

void DirectoryEntries::reserve(std::size_t entries, std::size_t nameBytes) {
    entries_.reserve(entries);
    names_.reserve(nameBytes);
}

// Example: file name "Docs" with name "Docs" returns the file name's span, while "Documents" is
// appended.
DirectoryEntries::Span DirectoryEntries::store(std::string_view text, Span fileName) {
    return text == view(fileName) ? fileName : append(text);
}

DirectoryEntries::Span DirectoryEntries::append(std::string_view text) {
    // Offsets are 32-bit to keep an entry small; 4 GiB of names is beyond
    // any directory a menu could list.
    if (names_.size() + text.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("directory listing: more than 4 GiB of names");
    }
    Span span{static_cast<std::uint32_t>(names_.size()), static_cast<std::uint32_t>(text.size())};
    names_.append(text);
    return span;
}

void DirectoryEntries::add(std::string_view fileName, const std::optional<Values>& values) {
    Entry entry;
    entry.fileName = append(fileName);
    if (values) {
        entry.flags |= valuesReadFlag;
        if (values->isDirectory) entry.flags |= directoryFlag;
        if (values->localizedName) {
            entry.flags |= localizedNameFlag;
            entry.localizedName = store(*values->localizedName, entry.fileName);
        }
        if (values->name) {
            entry.flags |= nameFlag;
            entry.name = store(*values->name, entry.fileName);
        }
    }
    entries_.push_back(entry);
}

// index must be below the number of entries added, because entries_[index] is not checked.
std::optional<std::string_view> DirectoryEntries::localizedName(std::size_t index) const {
    const Entry& entry = entries_[index];
    if ((entry.flags & localizedNameFlag) == 0) return std::nullopt;
    return view(entry.localizedName);
}

std::optional<std::string_view> DirectoryEntries::name(std::size_t index) const {
    const Entry& entry = entries_[index];
    if ((entry.flags & nameFlag) == 0) return std::nullopt;
    return view(entry.name);
}

}  // namespace lanterra::platform
