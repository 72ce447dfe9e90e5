/*
 * Quotes strings for shell command lines: operands are always single-quoted, and command words
 * stay bare only when non-empty and every byte is plain.
 */
#include "install/ShellQuoting.h"

#include <algorithm>

namespace lanterra {

std::string shellSingleQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        // Each inner quote closes the quoting, adds an escaped quote and reopens it, so it's
        // becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

std::string shellCommandWord(const std::string& path) {
    const bool plain = !path.empty() && std::all_of(path.begin(), path.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
               c == '.' || c == '_' || c == '+' || c == '-';
    });
    return plain ? path : shellSingleQuote(path);
}

}  // namespace lanterra
