/*
 * Reads the kernel's mountinfo table and turns each well-formed line into a MountEntry.
 * readMountInfo reads the whole file into memory, and parseMountInfo splits the text at newlines.
 * parseLine walks each line's fields from left to right with nextField, which consumes a shared
 * view of the rest of the line. decodeMountInfoField undoes the octal escapes in the path-like
 * fields. A malformed line is dropped without failing the read.
 */
#include "platform/desktop/mounts/MountInfo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

namespace lanterra::desktop {

namespace {

bool isOctalDigit(char c) { return c >= '0' && c <= '7'; }

// Splits off the text up to the next single space. The kernel separates
// fields with exactly one space, so an empty field (an empty source) shows
// as two spaces in a row and stays an empty field here.
std::string_view nextField(std::string_view& rest) {
    auto space = rest.find(' ');
    std::string_view field = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
    return field;
}

template <class Number>
bool parseNumber(std::string_view text, Number& number) {
    // from_chars stops at the first character that is not a digit, so the end check rejects text
    // such as "12x" rather than reading 12.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

std::optional<MountEntry> parseLine(std::string_view line) {
    MountEntry entry;
    std::string_view rest = line;
    if (!parseNumber(nextField(rest), entry.mountId)) return std::nullopt;
    if (!parseNumber(nextField(rest), entry.parentId)) return std::nullopt;

    std::string_view device = nextField(rest);
    // For example, "98:0" splits into major 98 and minor 0, while "98" has no colon and drops the
    // line.
    auto colon = device.find(':');
    if (colon == std::string_view::npos ||
        !parseNumber(device.substr(0, colon), entry.deviceMajor) ||
        !parseNumber(device.substr(colon + 1), entry.deviceMinor)) {
        return std::nullopt;
    }

    std::string_view root = nextField(rest);
    std::string_view mountPoint = nextField(rest);
    std::string_view mountOptions = nextField(rest);
    // An empty rest means nothing follows the mount options, so the "-" separator cannot be there.
    if (root.empty() || mountPoint.empty() || rest.empty()) return std::nullopt;

    // Zero or more optional fields ("shared:1", "master:2", ...) end with "-".
    for (;;) {
        // A line that runs out before "-" is dropped, which also ends the loop.
        if (rest.empty()) return std::nullopt;
        if (nextField(rest) == "-") break;
    }

    std::string_view fsType = nextField(rest);
    if (fsType.empty()) return std::nullopt;
    std::string_view source = nextField(rest);
    // What is left are the super-block options, the last field.

    entry.root = decodeMountInfoField(root);
    entry.mountPoint = decodeMountInfoField(mountPoint);
    entry.mountOptions = std::string(mountOptions);
    entry.fsType = decodeMountInfoField(fsType);
    entry.source = decodeMountInfoField(source);
    // rest is taken whole, so any text left after the source ends up here.
    entry.superOptions = decodeMountInfoField(rest);
    return entry;
}

}  // namespace

std::string decodeMountInfoField(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Exactly three octal digits must follow the backslash. In "a\040b", i is 1 and 1 + 3 < 5,
        // so the escape becomes 32, a space.
        if (field[i] == '\\' && i + 3 < field.size() && isOctalDigit(field[i + 1]) &&
            isOctalDigit(field[i + 2]) && isOctalDigit(field[i + 3])) {
            int value = (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
            // Three octal digits reach 0777, which is 511; escapes above 0377 are kept as literal
            // text.
            if (value <= 0xFF) {
                out += static_cast<char>(value);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

std::vector<MountEntry> parseMountInfo(std::string_view text) {
    std::vector<MountEntry> entries;
    while (!text.empty()) {
        auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // A last line without a newline is still parsed, and a trailing newline ends the loop with
        // no empty line.
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        if (auto entry = parseLine(line)) entries.push_back(std::move(*entry));
    }
    return entries;
}

std::optional<std::vector<MountEntry>> readMountInfo(const std::string& path) {
    // O_CLOEXEC keeps the descriptor out of any child process started while it is open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // Files under /proc report no size, so read until the end.
    std::string text;
    char buffer[16384];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            // A read interrupted by a signal is retried; any other error discards the partial
            // text.
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (count == 0) break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return parseMountInfo(text);
}

}  // namespace lanterra::desktop
