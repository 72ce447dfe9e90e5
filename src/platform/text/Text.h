#pragma once

#include <cstddef>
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
// Bytes that are not valid UTF-8 count as U+FFFD, in both.
std::string localizedCaseInsensitiveSortKey(std::string_view text);

// Removes Unicode white space (spaces and tabs of every script) from both ends:
// tab and the space separators (General Category Zs, U+00A0 and U+3000 among
// them). Line breaks stay.
std::string trimmingWhitespace(std::string_view text);
// Removes Unicode white space and line breaks from both ends: the White_Space
// property, which adds LF, VT, FF, CR, NEL, U+2028 and U+2029 to the above.
std::string trimmingWhitespaceAndNewlines(std::string_view text);

// True when the two strings are canonically equivalent (the same text, whether
// accents are composed or not).
bool canonicallyEqual(std::string_view a, std::string_view b);

// True when the two strings are the same text but for case, by Unicode's
// default case folding ("Share", "SHARE" and "share"; "Straße" and "STRASSE").
bool caseInsensitivelyEqual(std::string_view a, std::string_view b);

bool isValidUtf8(std::string_view bytes);
// `bytes` with every invalid UTF-8 sequence replaced by U+FFFD.
std::string replacingInvalidUtf8(std::string_view bytes);

// Writes control characters (and a backslash) as escapes so the text stays on
// one line: "\n", "\r", "\t", "\\" and "\u{hh}" for the other C0 and C1
// controls, DEL, U+2028 and U+2029. A byte that is not part of valid UTF-8 is
// written "\x{hh}".
std::string escapingControlCharacters(std::string_view text);

// A title as a menu may draw it: every character that would show as nothing
// or change how the rest is drawn becomes U+FFFD, so that a file name cannot
// hide part of itself, reverse its extension or fake a second line. These
// are the controls (C0, C1, DEL, tab), the line and paragraph separators, and
// the default-ignorable characters: bidirectional marks, embeddings,
// overrides and isolates, zero-width spaces and joiners, the soft hyphen, the
// byte order mark, fillers. Kept where they are part of how visible text is
// drawn: a zero-width joiner between two pictographs (an emoji sequence);
// the zero-width joiner and non-joiner between letters of a script whose
// letters join or form conjuncts (Arabic, Persian, Devanagari...); a
// variation selector right after the character it selects a glyph for; the
// tag characters of an emoji flag; the Hangul fillers inside a jamo
// sequence. Bytes that are not UTF-8 also show as U+FFFD.
std::string replacingInvisibleCharacters(std::string_view title);

// `text` shortened in the middle to at most `maxColumns` columns, with U+2026
// where the middle was: the start and the end of a long name (its extension,
// a share's last folder) stay readable. Wide characters (CJK, full-width
// forms) take two columns, the others one; a user-perceived character is
// never split. Text that fits comes back unchanged.
std::string middleTruncated(std::string_view text, std::size_t maxColumns);

// Fills a format string's "%@" and "%N$@" placeholders with `arguments`;
// "%%" is a percent sign. Placeholders without an argument, and conversions
// other than these, stay as they are. Arguments are inserted as they are.
std::string formatString(std::string_view format, const std::vector<std::string>& arguments);

}  // namespace lanterra::platform
