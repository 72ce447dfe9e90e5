#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lanterra::platform {

// The children of one directory as a listing reports them: for each its name
// in the directory, its kind, its localized name and its name, or the mark
// that its values could not be read. All names live back to back in one
// block, and a name equal to the child's file name is not stored twice, so a
// listing of a million children costs little more than their names.
class DirectoryEntries {
public:
    // The values read for one child. Views: the names are copied in.
    struct Values {
        bool isDirectory = false;
        std::optional<std::string_view> localizedName;
        std::optional<std::string_view> name;
    };

    // Room for `entries` children whose names take about `nameBytes` bytes.
    void reserve(std::size_t entries, std::size_t nameBytes);
    // Adds a child named `fileName` in the directory (raw bytes, the last
    // component of its URL), with its values or nothing when they could not
    // be read. `listedAsDirectory`: the listing's URL for the child is a
    // directory URL (ending in "/"), which it may say even when the values
    // could not be read; with values, their kind decides as well.
    void add(std::string_view fileName, const std::optional<Values>& values, bool listedAsDirectory = false);
    // Adds a child whose values were read and whose localized name and name
    // are both its file name, as on nearly every local directory: the same
    // as add() with such values, for less work per child.
    void addNamedAsFile(std::string_view fileName, bool isDirectory);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    std::string_view fileName(std::size_t index) const {
        return std::string_view(names_).substr(entries_[index].offset, entries_[index].length);
    }
    // False when the child's values could not be read.
    bool valuesRead(std::size_t index) const { return (entries_[index].flags & valuesReadFlag) != 0; }
    // False too when the values could not be read.
    bool isDirectory(std::size_t index) const { return (entries_[index].flags & directoryFlag) != 0; }
    // Whether the URL the listing gave the child is a directory URL.
    bool listedAsDirectory(std::size_t index) const {
        return (entries_[index].flags & (directoryFlag | listedAsDirectoryFlag)) != 0;
    }
    std::optional<std::string_view> localizedName(std::size_t index) const;
    std::optional<std::string_view> name(std::size_t index) const;

private:
    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    // Eight bytes a child: its file name's place in the block and what it
    // is. Names that differ from the file name, rare on a real directory,
    // are kept apart.
    struct Entry {
        std::uint32_t offset = 0;
        std::uint16_t length = 0;
        std::uint8_t flags = 0;
    };
    struct OtherNames {
        std::uint32_t index = 0;
        Span localizedName;
        Span name;
    };
    static constexpr std::uint8_t valuesReadFlag = 1;
    static constexpr std::uint8_t directoryFlag = 2;
    static constexpr std::uint8_t localizedNameFlag = 4;
    static constexpr std::uint8_t nameFlag = 8;
    // Set when that name is the file name itself.
    static constexpr std::uint8_t localizedIsFileNameFlag = 16;
    static constexpr std::uint8_t nameIsFileNameFlag = 32;
    static constexpr std::uint8_t listedAsDirectoryFlag = 64;

    std::string_view view(Span span) const { return std::string_view(names_).substr(span.offset, span.length); }
    Span append(std::string_view text);
    // The entry of a child named `fileName`, its name added to the block;
    // without flags.
    Entry appendFileName(std::string_view fileName);
    const OtherNames& otherNames(std::size_t index) const;

    std::string names_;
    std::vector<Entry> entries_;
    // In the order of their children.
    std::vector<OtherNames> others_;
};

}  // namespace lanterra::platform
