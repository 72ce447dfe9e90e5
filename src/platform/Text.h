#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lanterra::platform {

enum class ComparisonResult { orderedAscending = -1, orderedSame = 0, orderedDescending = 1 };

// Compares two UTF-8 strings as the user's language orders them, ignoring
// case (but not accents): "A" and "a" are the same, "a" comes before "B".
ComparisonResult localizedCaseInsensitiveCompare(std::string_view a, std::string_view b);

// A byte string whose plain byte order is the order of
// localizedCaseInsensitiveCompare; compute it once per string to sort many.
std::string localizedCaseInsensitiveSortKey(std::string_view text);

// Removes Unicode white space (spaces and tabs of every script) from both ends.
std::string trimmingWhitespace(std::string_view text);
// Removes Unicode white space and line breaks from both ends.
std::string trimmingWhitespaceAndNewlines(std::string_view text);

// True when the two strings are canonically equivalent (the same text, whether
// accents are composed or not).
bool canonicallyEqual(std::string_view a, std::string_view b);

bool isValidUtf8(std::string_view bytes);
// `bytes` with every invalid UTF-8 sequence replaced by U+FFFD.
std::string replacingInvalidUtf8(std::string_view bytes);

// Writes control characters (and a backslash) as escapes so the text stays on
// one line: "\n", "\r", "\t", "\\" and "\u{hh}" for the others.
std::string escapingControlCharacters(std::string_view text);

// Fills a format string's "%@" and "%N$@" placeholders with `arguments`;
// "%%" is a percent sign. Placeholders without an argument stay as they are.
std::string formatString(std::string_view format, const std::vector<std::string>& arguments);

}  // namespace lanterra::platform
