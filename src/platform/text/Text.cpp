#include "platform/text/Text.h"

#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace lanterra::platform {

namespace {

// Length of a byte string as ICU's UTF-8 macros take it.
int32_t byteLength(std::string_view text) { return static_cast<int32_t>(text.size()); }

// The collator for the user's language, ignoring case but not accents.
// Made once: sorting a large directory compares names many thousands of
// times. Null only when ICU has no collation data at all.
const icu::Collator* caseInsensitiveCollator() {
    static const std::unique_ptr<icu::Collator> collator = [] {
        // ICU reads the user's language from the environment. With none set
        // ("C", "POSIX") it picks en_US_POSIX, whose order is by code point
        // and sets "B" before "a"; the root order is the neutral one.
        icu::Locale locale = icu::Locale::getDefault();
        if (std::string_view(locale.getVariant()) == "POSIX") locale = icu::Locale::getRoot();
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(locale, status));
        if (U_FAILURE(status) || !made) {
            status = U_ZERO_ERROR;
            made.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
            if (U_FAILURE(status)) made.reset();
        }
        if (made) made->setStrength(icu::Collator::SECONDARY);
        return made;
    }();
    return collator.get();
}

ComparisonResult fromOrder(int order) {
    if (order < 0) return ComparisonResult::orderedAscending;
    if (order > 0) return ComparisonResult::orderedDescending;
    return ComparisonResult::orderedSame;
}

// Tab and the space separators of every script (General Category Zs):
// spaces that do not end a line.
bool isHorizontalWhitespace(UChar32 c) { return c == 0x09 || u_charType(c) == U_SPACE_SEPARATOR; }

// The Unicode White_Space property: the above plus the line and paragraph
// breaks (LF, VT, FF, CR, NEL, U+2028, U+2029).
bool isWhitespaceOrNewline(UChar32 c) { return u_hasBinaryProperty(c, UCHAR_WHITE_SPACE) != 0; }

// `text` without the code points at either end for which `trimmed` holds.
// A byte that is not valid UTF-8 is never trimmed.
template <class Predicate>
std::string trimming(std::string_view text, Predicate trimmed) {
    const int32_t length = byteLength(text);
    // One pass forward: where the first kept code point starts and where
    // the last one ends.
    int32_t start = -1;
    int32_t end = 0;
    for (int32_t i = 0; i < length;) {
        const int32_t at = i;
        UChar32 c;
        U8_NEXT(text.data(), i, length, c);
        if (c < 0 || !trimmed(c)) {
            if (start < 0) start = at;
            end = i;
        }
    }
    if (start < 0) return {};
    return std::string(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
}

void appendHex(std::string& out, uint32_t value, const char* prefix) {
    char digits[8];
    auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
    out += prefix;
    if (end - digits < 2) out += '0';
    out.append(digits, end);
    out += '}';
}

constexpr UChar32 zeroWidthNonJoiner = 0x200C;
constexpr UChar32 zeroWidthJoiner = 0x200D;
constexpr UChar32 wavingBlackFlag = 0x1F3F4;

bool isVariationSelector(UChar32 c) {
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x180B && c <= 0x180D) ||
           c == 0x180F;
}

bool isTag(UChar32 c) { return c >= 0xE0020 && c <= 0xE007F; }

bool isEmojiModifier(UChar32 c) { return c >= 0x1F3FB && c <= 0x1F3FF; }

bool isMark(UChar32 c) { return (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0; }

bool isLetterOrMark(UChar32 c) { return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK)) != 0; }

// Drawn as nothing, or changes how what follows is drawn.
bool isInvisibleOrLayoutControl(UChar32 c) {
    const uint32_t category = U_GET_GC_MASK(c);
    return (category & (U_GC_CC_MASK | U_GC_ZL_MASK | U_GC_ZP_MASK)) != 0 ||
           u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) != 0;
}

// A letter of a script in which a joiner or non-joiner between letters
// changes how they are drawn: cursive scripts (Arabic, Syriac, Mongolian,
// N'Ko...) and the Brahmic scripts with conjuncts (Devanagari, Bengali,
// Malayalam...).
bool joinsWithNeighbours(UChar32 c) {
    return u_getIntPropertyValue(c, UCHAR_JOINING_TYPE) != U_JT_NON_JOINING ||
           u_getIntPropertyValue(c, UCHAR_INDIC_SYLLABIC_CATEGORY) != U_INSC_OTHER;
}

bool isConjoiningJamo(UChar32 c) {
    const int32_t type = u_getIntPropertyValue(c, UCHAR_HANGUL_SYLLABLE_TYPE);
    return type == U_HST_LEADING_JAMO || type == U_HST_VOWEL_JAMO || type == U_HST_TRAILING_JAMO;
}

// Whether the invisible character at `i` is part of how the visible text
// around it is drawn.
bool drawsWithItsNeighbours(const std::u32string& text, size_t i) {
    const UChar32 c = static_cast<UChar32>(text[i]);
    const UChar32 previous = i > 0 ? static_cast<UChar32>(text[i - 1]) : U_SENTINEL;
    const UChar32 next = i + 1 < text.size() ? static_cast<UChar32>(text[i + 1]) : U_SENTINEL;
    if (isVariationSelector(c)) {
        // U+FFFD, shown in place of something, has no variants either.
        return previous >= 0 && previous != 0xFFFD && !isInvisibleOrLayoutControl(previous) &&
               !isWhitespaceOrNewline(previous);
    }
    if (isTag(c)) {
        size_t start = i;
        while (start > 0 && isTag(static_cast<UChar32>(text[start - 1]))) --start;
        return start > 0 && text[start - 1] == static_cast<char32_t>(wavingBlackFlag);
    }
    if (c == 0x115F || c == 0x1160) {
        return (previous >= 0 && isConjoiningJamo(previous)) || (next >= 0 && isConjoiningJamo(next));
    }
    if (c != zeroWidthJoiner && c != zeroWidthNonJoiner) return false;
    if (next < 0) return false;
    // The character the joiner follows, past the selectors, skin tones and
    // combining marks that belong to it.
    size_t base = i;
    while (base > 0) {
        const UChar32 before = static_cast<UChar32>(text[base - 1]);
        if (!isVariationSelector(before) && !isEmojiModifier(before) && !isMark(before)) break;
        --base;
    }
    if (base == 0) return false;
    const UChar32 joined = static_cast<UChar32>(text[base - 1]);
    if (c == zeroWidthJoiner && u_hasBinaryProperty(joined, UCHAR_EXTENDED_PICTOGRAPHIC) &&
        u_hasBinaryProperty(next, UCHAR_EXTENDED_PICTOGRAPHIC)) {
        return true;
    }
    return isLetterOrMark(joined) && isLetterOrMark(next) && joinsWithNeighbours(joined);
}

std::u32string codePoints(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    const int32_t length = byteLength(text);
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(text.data(), i, length, c);
        out += static_cast<char32_t>(c < 0 ? 0xFFFD : c);
    }
    return out;
}

// Whether `text` has a byte that is not UTF-8 or a character that the
// replacement of invisible characters would look at twice.
bool containsInvalidOrInvisible(std::string_view text) {
    const int32_t length = byteLength(text);
    for (int32_t i = 0; i < length;) {
        const unsigned char byte = static_cast<unsigned char>(text[static_cast<size_t>(i)]);
        if (byte >= 0x20 && byte < 0x7F) {
            ++i;
            continue;
        }
        UChar32 c;
        U8_NEXT(text.data(), i, length, c);
        if (c < 0 || isInvisibleOrLayoutControl(c)) return true;
    }
    return false;
}

void appendUtf8(std::string& out, UChar32 c) {
    char bytes[U8_MAX_LENGTH];
    int32_t length = 0;
    UBool failed = false;
    U8_APPEND(bytes, length, U8_MAX_LENGTH, c, failed);
    if (!failed) out.append(bytes, static_cast<size_t>(length));
}

}  // namespace

ComparisonResult localizedCaseInsensitiveCompare(std::string_view a, std::string_view b) {
    const icu::Collator* collator = caseInsensitiveCollator();
    if (!collator) return fromOrder(a.compare(b));
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult order = collator->compareUTF8(icu::StringPiece(a.data(), byteLength(a)),
                                                   icu::StringPiece(b.data(), byteLength(b)), status);
    if (U_FAILURE(status)) return fromOrder(a.compare(b));
    return fromOrder(order);
}

std::string localizedCaseInsensitiveSortKey(std::string_view text) {
    const icu::Collator* collator = caseInsensitiveCollator();
    if (!collator) return std::string(text);
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), byteLength(text)));

    std::string key(64, '\0');
    auto* buffer = reinterpret_cast<uint8_t*>(key.data());
    int32_t needed = collator->getSortKey(unicode, buffer, static_cast<int32_t>(key.size()));
    if (needed > static_cast<int32_t>(key.size())) {
        key.resize(static_cast<size_t>(needed));
        buffer = reinterpret_cast<uint8_t*>(key.data());
        needed = collator->getSortKey(unicode, buffer, needed);
    }
    // The key ends with a zero byte and holds no other; dropped, the keys
    // still order the same way as std::string values.
    key.resize(needed > 0 ? static_cast<size_t>(needed - 1) : 0);
    return key;
}

std::string trimmingWhitespace(std::string_view text) { return trimming(text, isHorizontalWhitespace); }

std::string trimmingWhitespaceAndNewlines(std::string_view text) {
    return trimming(text, isWhitespaceOrNewline);
}

bool canonicallyEqual(std::string_view a, std::string_view b) {
    if (a == b) return true;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) return false;
    // Bytes that are not UTF-8 read as U+FFFD, as everywhere else in the text
    // functions.
    icu::UnicodeString left = nfd->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(a.data(), byteLength(a))), status);
    icu::UnicodeString right = nfd->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(b.data(), byteLength(b))), status);
    return U_SUCCESS(status) && left == right;
}

namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool caseInsensitivelyEqual(std::string_view a, std::string_view b) {
    if (a == b) return true;
    // Between two ASCII texts case folding is ASCII lowercasing; only a text
    // with other characters ("K" as the Kelvin sign, "ß") needs ICU's.
    if (isAscii(a) && isAscii(b)) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiLower(x) == asciiLower(y); });
    }
    icu::UnicodeString left = icu::UnicodeString::fromUTF8(icu::StringPiece(a.data(), byteLength(a)));
    icu::UnicodeString right = icu::UnicodeString::fromUTF8(icu::StringPiece(b.data(), byteLength(b)));
    return left.foldCase(U_FOLD_CASE_DEFAULT) == right.foldCase(U_FOLD_CASE_DEFAULT);
}

bool isValidUtf8(std::string_view bytes) {
    const int32_t length = byteLength(bytes);
    int32_t i = 0;
    while (i < length && static_cast<unsigned char>(bytes[static_cast<size_t>(i)]) < 0x80) ++i;
    while (i < length) {
        UChar32 c;
        U8_NEXT(bytes.data(), i, length, c);
        if (c < 0) return false;
    }
    return true;
}

std::string replacingInvalidUtf8(std::string_view bytes) {
    // Nearly every file name is valid already: copy it whole.
    if (isValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    const int32_t length = byteLength(bytes);
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c;
        // An ill-formed sequence is consumed as its maximal subpart, so each
        // one gives exactly one replacement character.
        U8_NEXT(bytes.data(), i, length, c);
        if (c < 0) {
            out += "\xEF\xBF\xBD";
        } else {
            out.append(bytes.data() + start, static_cast<size_t>(i - start));
        }
    }
    return out;
}

std::string escapingControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const int32_t length = byteLength(text);
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c;
        U8_NEXT(text.data(), i, length, c);
        if (c < 0) {
            // Kept visible and distinct from any character, one escape per byte.
            for (int32_t j = start; j < i; ++j) {
                appendHex(out, static_cast<unsigned char>(text[static_cast<size_t>(j)]), "\\x{");
            }
            continue;
        }
        switch (c) {
            case '\n': out += "\\n"; continue;
            case '\r': out += "\\r"; continue;
            case '\t': out += "\\t"; continue;
            case '\\': out += "\\\\"; continue;
            default: break;
        }
        // C0 and C1 controls, DEL, and the line and paragraph separators:
        // everything a log reader might take for the end of a line.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029) {
            appendHex(out, static_cast<uint32_t>(c), "\\u{");
        } else {
            out.append(text.data() + start, static_cast<size_t>(i - start));
        }
    }
    return out;
}

std::string replacingInvisibleCharacters(std::string_view title) {
    // Nearly every title has nothing to replace: valid UTF-8 without a
    // single invisible or layout character comes back as it is.
    if (!containsInvalidOrInvisible(title)) return std::string(title);
    std::u32string text = codePoints(title);
    // A character kept for its neighbours is kept only for neighbours that
    // are themselves shown: replacing one can leave another without a
    // reason to stay, so the passes go on until nothing changes (two, for
    // nearly every title).
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < text.size(); ++i) {
            const UChar32 c = static_cast<UChar32>(text[i]);
            if (isInvisibleOrLayoutControl(c) && !drawsWithItsNeighbours(text, i)) {
                text[i] = U'\uFFFD';
                changed = true;
            }
        }
    }
    std::string out;
    out.reserve(title.size());
    for (const char32_t c : text) appendUtf8(out, static_cast<UChar32>(c));
    return out;
}

std::string formatString(std::string_view format, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(format.size());
    size_t nextArgument = 0;
    size_t i = 0;
    while (i < format.size()) {
        const size_t percent = format.find('%', i);
        if (percent == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        out.append(format.substr(i, percent - i));
        std::string_view rest = format.substr(percent + 1);

        if (rest.starts_with('%')) {
            out += '%';
            i = percent + 2;
            continue;
        }
        if (rest.starts_with('@')) {
            // "%@" takes the next argument in order, whatever positional
            // placeholders come before it.
            const size_t index = nextArgument++;
            if (index < arguments.size()) {
                out += arguments[index];
            } else {
                out += "%@";
            }
            i = percent + 2;
            continue;
        }
        // "%N$@": argument N, counted from 1.
        size_t position = 0;
        auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), position);
        const size_t digits = static_cast<size_t>(end - rest.data());
        if (error == std::errc() && digits > 0 && rest.substr(digits).starts_with("$@")) {
            const size_t length = 1 + digits + 2;
            if (position >= 1 && position <= arguments.size()) {
                out += arguments[position - 1];
            } else {
                out.append(format.substr(percent, length));
            }
            i = percent + length;
            continue;
        }
        // Any other conversion is not ours to fill: kept as written.
        out += '%';
        i = percent + 1;
    }
    return out;
}

namespace {

// One user-perceived character: where its bytes end and how many columns
// it takes.
struct Cluster {
    std::size_t end;
    std::size_t columns;
};

std::size_t columnsOf(std::string_view text, std::size_t start) {
    UChar32 c = 0;
    int32_t offset = static_cast<int32_t>(start);
    U8_NEXT(text.data(), offset, byteLength(text), c);
    if (c < 0) return 1;
    const auto width = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
    return width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
}

// The most columns valid UTF-8 `text` can take: a character takes the
// columns of its first code point, so the sum over every code point is never
// less. Nothing for text that is not UTF-8.
std::optional<std::size_t> columnsAtMost(std::string_view text) {
    std::size_t columns = 0;
    const int32_t length = byteLength(text);
    for (int32_t i = 0; i < length;) {
        if (static_cast<unsigned char>(text[static_cast<size_t>(i)]) < 0x80) {
            ++columns;
            ++i;
            continue;
        }
        const auto start = static_cast<std::size_t>(i);
        UChar32 c;
        U8_NEXT(text.data(), i, length, c);
        if (c < 0) return std::nullopt;
        columns += columnsOf(text, start);
    }
    return columns;
}

// ICU's character break iterator, made once per thread: making one reads
// its rules anew each time.
icu::BreakIterator* characterBreaks() {
    thread_local const std::unique_ptr<icu::BreakIterator> breaks = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) made.reset();
        return made;
    }();
    return breaks.get();
}

// The user-perceived characters of `text` in order; one per byte where ICU
// cannot say.
std::vector<Cluster> clustersOf(std::string_view text) {
    std::vector<Cluster> clusters;
    UErrorCode status = U_ZERO_ERROR;
    UText* utf8 = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    icu::BreakIterator* breaks = characterBreaks();
    if (U_SUCCESS(status) && breaks) breaks->setText(utf8, status);
    if (U_FAILURE(status) || !breaks) {
        for (std::size_t index = 0; index < text.size(); ++index) clusters.push_back({index + 1, 1});
    } else {
        int32_t start = breaks->first();
        for (int32_t end = breaks->next(); end != icu::BreakIterator::DONE; start = end, end = breaks->next())
            clusters.push_back({static_cast<std::size_t>(end), columnsOf(text, static_cast<std::size_t>(start))});
    }
    utext_close(utf8);
    return clusters;
}

}  // namespace

std::string middleTruncated(std::string_view text, std::size_t maxColumns) {
    // Most titles fit by far; only one that might not is split into its
    // characters.
    if (const auto atMost = columnsAtMost(text); atMost && *atMost <= maxColumns) return std::string(text);
    const std::vector<Cluster> clusters = clustersOf(text);
    std::size_t total = 0;
    for (const Cluster& cluster : clusters) total += cluster.columns;
    if (total <= maxColumns) return std::string(text);
    if (maxColumns == 0) return {};

    // One column for the ellipsis; the start gets the larger half.
    const std::size_t room = maxColumns - 1;
    const std::size_t headRoom = room - room / 2;
    const std::size_t tailRoom = room / 2;
    std::size_t headEnd = 0;
    std::size_t used = 0;
    std::size_t first = 0;
    for (; first < clusters.size() && used + clusters[first].columns <= headRoom; ++first) {
        used += clusters[first].columns;
        headEnd = clusters[first].end;
    }
    std::size_t tailStart = text.size();
    used = 0;
    for (std::size_t last = clusters.size(); last > first && used + clusters[last - 1].columns <= tailRoom; --last) {
        used += clusters[last - 1].columns;
        tailStart = last >= 2 ? clusters[last - 2].end : 0;
    }
    return std::string(text.substr(0, headEnd)) + "\u2026" + std::string(text.substr(tailStart));
}

}  // namespace lanterra::platform
