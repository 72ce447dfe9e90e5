#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lanterra::platform {
namespace {

int sign(int value) { return (value > 0) - (value < 0); }
int sign(ComparisonResult result) { return static_cast<int>(result); }

std::vector<std::string> sortedByCompare(std::vector<std::string> names) {
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return localizedCaseInsensitiveCompare(a, b) == ComparisonResult::orderedAscending;
    });
    return names;
}

TEST(TextTest, CompareIgnoresCaseButNotAccents) {
    struct Case {
        const char* a;
        const char* b;
        ComparisonResult expected;
    };
    const Case cases[] = {
        {"a", "A", ComparisonResult::orderedSame},
        {"Share", "sHARE", ComparisonResult::orderedSame},
        {"a", "B", ComparisonResult::orderedAscending},
        {"B", "a", ComparisonResult::orderedDescending},
        {"beta", "Alpha", ComparisonResult::orderedDescending},
        {"e", "\xC3\xA9", ComparisonResult::orderedAscending},           // e < é
        {"\xC3\xA9", "f", ComparisonResult::orderedAscending},           // é < f
        {"\xC3\x89", "\xC3\xA9", ComparisonResult::orderedSame},         // É = é
        {"\xC3\xA9", "e\xCC\x81", ComparisonResult::orderedSame},        // composed = decomposed
        {"file10", "file9", ComparisonResult::orderedAscending},         // no numeric ordering
        {"", "a", ComparisonResult::orderedAscending},
        {"", "", ComparisonResult::orderedSame},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(localizedCaseInsensitiveCompare(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(sign(localizedCaseInsensitiveCompare(c.b, c.a)), -sign(c.expected)) << c.b << " vs " << c.a;
    }
}

TEST(TextTest, SortingPutsNamesInAlphabeticalOrder) {
    EXPECT_EQ(sortedByCompare({"b", "A", "c"}), (std::vector<std::string>{"A", "b", "c"}));
    EXPECT_EQ(sortedByCompare({"gamma", "beta", "Alpha"}),
              (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    // Accented letters sort with their base letter, not after "z".
    EXPECT_EQ(sortedByCompare({"zeta", "\xC3\xA9t\xC3\xA9", "f", "eta", "d"}),
              (std::vector<std::string>{"d", "eta", "\xC3\xA9t\xC3\xA9", "f", "zeta"}));
}

TEST(TextTest, SortKeysOrderLikeTheComparison) {
    const std::vector<std::string> names = {
        "apple", "Apple", "banana", "\xC3\xA9t\xC3\xA9", "ete", "Zürich", "zebra", "", "file9", "file10",
        "\xE6\x9D\xB1\xE4\xBA\xAC",              // 東京
        "\xE5\xA4\xA7\xE9\x98\xAA",              // 大阪
        "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86",  // あいう
        "\xE3\x82\xA2\xE3\x82\xA4\xE3\x82\xA6",  // アイウ
        "\xEF\xBD\xB1\xEF\xBD\xB2\xEF\xBD\xB3",  // ｱｲｳ (half-width)
        "\xE3\x81\x8B\xE3\x81\x8D",              // かき
        "\xE8\xB3\x87\xE6\x96\x99 2024",         // 資料 2024
        "\xE3\x80\x80\xE8\xB3\x87\xE6\x96\x99",  // ideographic space, 資料
        "bad \xFF byte",
    };
    std::vector<std::string> keys;
    for (const auto& name : names) keys.push_back(localizedCaseInsensitiveSortKey(name));

    for (size_t i = 0; i < names.size(); ++i) {
        for (size_t j = 0; j < names.size(); ++j) {
            const int compared = sign(localizedCaseInsensitiveCompare(names[i], names[j]));
            EXPECT_EQ(sign(keys[i].compare(keys[j])), compared) << names[i] << " vs " << names[j];
            EXPECT_EQ(sign(localizedCaseInsensitiveCompare(names[j], names[i])), -compared);
        }
    }
    // The order is a total preorder: sorting with it settles every pair.
    auto sorted = sortedByCompare(names);
    for (size_t i = 1; i < sorted.size(); ++i) {
        EXPECT_NE(localizedCaseInsensitiveCompare(sorted[i - 1], sorted[i]),
                  ComparisonResult::orderedDescending)
            << sorted[i - 1] << " before " << sorted[i];
    }
}

TEST(TextTest, TrimmingRemovesTheRightWhiteSpace) {
    struct Case {
        std::string text;
        std::string whitespaceTrimmed;
        std::string whitespaceAndNewlinesTrimmed;
    };
    const Case cases[] = {
        {"\xE3\x80\x80Share\xE3\x80\x80", "Share", "Share"},           // U+3000 ideographic space
        {"\xC2\xA0nas\xC2\xA0", "nas", "nas"},                         // U+00A0 no-break space
        {"\xE2\x80\xAFx\xE2\x80\x8A", "x", "x"},                       // U+202F, U+200A
        {" \t a b \t ", "a b", "a b"},
        {"\nnas\n", "\nnas\n", "nas"},
        {" \r\n a \r\n", "\r\n a \r\n", "a"},
        {"\v\fx", "\v\fx", "x"},
        {"\xC2\x85x\xE2\x80\xA8\xE2\x80\xA9", "\xC2\x85x\xE2\x80\xA8\xE2\x80\xA9", "x"},  // NEL, U+2028/9
        {"\xE2\x80\x8Bx\xE2\x80\x8B", "\xE2\x80\x8Bx\xE2\x80\x8B", "\xE2\x80\x8Bx\xE2\x80\x8B"},  // U+200B is not white space
        {"   ", "", ""},
        {" \n ", "\n", ""},
        {"", "", ""},
        {" \xFF ", "\xFF", "\xFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trimmingWhitespace(c.text), c.whitespaceTrimmed) << c.text;
        EXPECT_EQ(trimmingWhitespaceAndNewlines(c.text), c.whitespaceAndNewlinesTrimmed) << c.text;
    }
}

TEST(TextTest, CanonicalEquivalence) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"caf\xC3\xA9", "cafe\xCC\x81", true},         // é composed and decomposed
        {"\xC3\x85", "\xE2\x84\xAB", true},            // Å and the angstrom sign
        {"\xE1\xBA\xA1\xCC\x82", "\xE1\xBA\xAD", true},  // ạ + circumflex and ậ (mark reordering)
        {"cafe", "caf\xC3\xA9", false},
        {"\xEF\xAC\x81", "fi", false},                 // a ligature is only compatibility-equal
        {"a", "A", false},
        {"", "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(canonicallyEqual(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(canonicallyEqual(c.b, c.a), c.equal) << c.b << " / " << c.a;
    }
}

TEST(TextTest, CaseInsensitiveEquality) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"Share", "share", true},
        {"SHARE", "sHaRe", true},
        {"Stra\xC3\x9F" "e", "STRASSE", true},              // ß folds to ss
        {"\xCE\xA3\xCE\x9F\xCE\xA3", "\xCF\x83\xCE\xBF\xCF\x82", true},  // ΣΟΣ and σος
        {"Share", "Share-1", false},
        {"caf\xC3\xA9", "CAFE", false},                      // accents count
        {"", "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(caseInsensitivelyEqual(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(caseInsensitivelyEqual(c.b, c.a), c.equal) << c.b << " / " << c.a;
    }
}

TEST(TextTest, InvalidUtf8IsFoundAndReplacedPerMaximalSubpart) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string bytes;
        bool valid;
        std::string replaced;
    };
    const Case cases[] = {
        {"abc", true, "abc"},
        {"\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x93\x81", true, "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x93\x81"},
        {"", true, ""},
        {std::string("a\0b", 3), true, std::string("a\0b", 3)},
        {"\xFF", false, fffd},
        {"a\xC3", false, "a" + fffd},
        {"\xE2\x82", false, fffd},                       // truncated sequence: one
        {"\xE2\x82\x41", false, fffd + "A"},
        {"\xC0\xAF", false, fffd + fffd},                // overlong: one per byte
        {"\xED\xA0\x80", false, fffd + fffd + fffd},     // a surrogate
        {"\xF4\x90\x80\x80", false, fffd + fffd + fffd + fffd},  // above U+10FFFF
        {"\xF0\x9F\x93", false, fffd},
        {"\x80\x80", false, fffd + fffd},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.bytes;
        EXPECT_EQ(replacingInvalidUtf8(c.bytes), c.replaced) << c.bytes;
        EXPECT_TRUE(isValidUtf8(replacingInvalidUtf8(c.bytes)));
    }
}

TEST(TextTest, EscapingControlCharacters) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    const Case cases[] = {
        {"report\n2024.txt", "report\\n2024.txt"},
        {"a\r\tb", "a\\r\\tb"},
        {"back\\slash", "back\\\\slash"},
        {"\\n", "\\\\n"},  // a literal backslash-n stays distinct from a newline
        {"\x1B[31m", "\\u{1b}[31m"},
        {std::string("a\0b", 3), "a\\u{00}b"},
        {"\x7F", "\\u{7f}"},
        {"\xC2\x85", "\\u{85}"},          // NEL
        {"\xE2\x80\xA8", "\\u{2028}"},
        {"\xE2\x80\xA9", "\\u{2029}"},
        {"\xFF", "\\x{ff}"},
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE3\x80\x80ok \xC2\xA0", "\xE6\x97\xA5\xE6\x9C\xAC\xE3\x80\x80ok \xC2\xA0"},
    };
    for (const auto& c : cases) EXPECT_EQ(escapingControlCharacters(c.text), c.escaped) << c.text;
}

TEST(TextTest, NoCodePointCanBreakAnEscapedLine) {
    // Every code point up to the end of the general punctuation block, and
    // every lone byte, comes out as valid UTF-8 free of anything a reader
    // could take for a line end or a control.
    std::vector<std::string> inputs;
    for (unsigned c = 0; c < 0x2070; ++c) {
        std::string text;
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
        inputs.push_back(text);
    }
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) inputs.emplace_back(1, static_cast<char>(byte));

    for (const auto& input : inputs) {
        const std::string escaped = escapingControlCharacters(input);
        ASSERT_TRUE(isValidUtf8(escaped)) << escaped;
        for (unsigned char byte : escaped) ASSERT_TRUE(byte >= 0x20 && byte != 0x7F) << escaped;
        EXPECT_EQ(escaped.find("\xC2\x85"), std::string::npos);
        EXPECT_EQ(escaped.find("\xE2\x80\xA8"), std::string::npos);
        EXPECT_EQ(escaped.find("\xE2\x80\xA9"), std::string::npos);
        for (size_t i = 0; i + 1 < escaped.size(); ++i) {
            // No C1 control (U+0080...U+009F, encoded C2 80...C2 9F).
            ASSERT_FALSE(static_cast<unsigned char>(escaped[i]) == 0xC2 &&
                         static_cast<unsigned char>(escaped[i + 1]) <= 0x9F)
                << escaped;
        }
    }
}

TEST(TextTest, InvisibleCharactersInATitleShowAsReplacementCharacters) {
    struct Case {
        const char* kind;
        std::string title;
        std::string shown;
    };
    const Case cases[] = {
        {"plain text", "Report 2024 — 日本語.pdf", "Report 2024 — 日本語.pdf"},
        {"zero-width space", "pay\u200Bpal.pdf", "pay\uFFFDpal.pdf"},
        {"zero-width space at the end", "invoice\u200B", "invoice\uFFFD"},
        {"zero-width non-joiner in Latin", "pay\u200Cpal", "pay\uFFFDpal"},
        {"zero-width joiner in Latin", "pay\u200Dpal", "pay\uFFFDpal"},
        {"word joiner", "a\u2060b", "a\uFFFDb"},
        {"byte order mark", "\uFEFFname", "\uFFFDname"},
        {"soft hyphen", "pass\u00ADword", "pass\uFFFDword"},
        {"Mongolian vowel separator", "a\u180Eb", "a\uFFFDb"},
        {"invisible operators", "x\u2061\u2062\u2063\u2064y", "x\uFFFD\uFFFD\uFFFD\uFFFDy"},
        {"Hangul filler alone", "\u3164\uFFA0", "\uFFFD\uFFFD"},
        {"combining grapheme joiner", "a\u034Fb", "a\uFFFDb"},
        {"bidi override", "invoice_\u202Efdp.exe", "invoice_\uFFFDfdp.exe"},
        {"bidi isolates and marks", "\u2066a\u2069\u200E\u200F\u061C",
         "\uFFFDa\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"controls and separators", "a\nb\tc\x7F\u0085\u2028\u2029", "a\uFFFDb\uFFFDc\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"bytes that are not UTF-8", "a\xFF" "b", "a\uFFFDb"},
        {"an unassigned default-ignorable", "a\U000E0001b", "a\uFFFDb"},
        // Part of how the visible text is drawn: kept.
        {"family emoji", "\U0001F468\u200D\U0001F469\u200D\U0001F467", "\U0001F468\u200D\U0001F469\u200D\U0001F467"},
        {"emoji with skin tone and selector", "\U0001F469\U0001F3FD\u200D\U0001F4BB \u2764\uFE0F\u200D\U0001F525",
         "\U0001F469\U0001F3FD\u200D\U0001F4BB \u2764\uFE0F\u200D\U0001F525"},
        {"keycap", "1\uFE0F\u20E3", "1\uFE0F\u20E3"},
        {"flag of England", "\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F",
         "\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F"},
        {"Persian non-joiner", "\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645",
         "\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645"},
        {"Devanagari joiner", "\u0915\u094D\u200D\u0937", "\u0915\u094D\u200D\u0937"},
        {"kanji variation", "\u845B\U000E0100\u57CE", "\u845B\U000E0100\u57CE"},
        {"old Hangul with fillers", "\u115F\u1161", "\u115F\u1161"},
        // The same characters out of place: replaced.
        {"joiner after an emoji, before a letter", "\U0001F468\u200Da", "\U0001F468\uFFFDa"},
        {"joiner ending a title", "\U0001F468\u200D", "\U0001F468\uFFFD"},
        {"joiner starting a title", "\u200D\U0001F468", "\uFFFD\U0001F468"},
        {"selector with nothing before it", "\uFE0Fa", "\uFFFDa"},
        {"selector after a space", "a \uFE0F", "a \uFFFD"},
        {"tags without a flag", "a\U000E0067\U000E007F", "a\uFFFD\uFFFD"},
        {"Persian non-joiner before a space", "\u0645\u06CC\u200C ", "\u0645\u06CC\uFFFD "},
        // Kept only for neighbours that are shown themselves.
        {"non-joiner before a lone filler", "\u0915\u200C\u115F\U0001F468", "\u0915\uFFFD\uFFFD\U0001F468"},
        {"selector after a replaced character", "\u200B\uFE0F", "\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(replacingInvisibleCharacters(c.title), c.shown) << c.kind;
        // What is shown is shown as it is.
        EXPECT_EQ(replacingInvisibleCharacters(c.shown), c.shown) << c.kind;
    }
}

TEST(TextTest, LongTextIsShortenedInTheMiddleToItsColumns) {
    struct Case {
        const char* kind;
        std::string text;
        std::size_t columns;
        std::string shown;
    };
    const std::string longName = std::string(250, 'a') + ".pdf";
    const Case cases[] = {
        {"fits", "report.pdf", 10, "report.pdf"},
        {"empty", "", 5, ""},
        {"one too long", "report.pdf", 9, "repo\u2026.pdf"},
        {"a 255-byte name keeps its start and extension", longName, 20,
         std::string(10, 'a') + "\u2026" + std::string(5, 'a') + ".pdf"},
        // Wide characters take two columns each.
        {"wide characters", "\u4F1A\u8B70\u8CC7\u6599\u307E\u3068\u3081.txt", 11,
         "\u4F1A\u8B70\u2026.txt"},
        // A character made of several code points is kept whole.
        {"combined characters", "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301", 5,
         "e\u0301e\u0301\u2026e\u0301e\u0301"},
        {"family emoji", "\U0001F468\u200D\U0001F469\u200D\U0001F467abcdefgh", 7,
         "\U0001F468\u200D\U0001F469\u200D\U0001F467a\u2026fgh"},
        {"no room but the ellipsis", "abcdef", 1, "\u2026"},
    };
    for (const auto& c : cases) EXPECT_EQ(middleTruncated(c.text, c.columns), c.shown) << c.kind;

    // However long the host, what is shown stays within its columns.
    const std::string host(5000, 'h');
    EXPECT_EQ(middleTruncated(host, 60), std::string(30, 'h') + "\u2026" + std::string(29, 'h'));
}

TEST(TextTest, FormatStringFillsPlaceholders) {
    struct Case {
        const char* format;
        std::vector<std::string> arguments;
        const char* result;
    };
    const Case cases[] = {
        {"Restart %@", {"Lanterra"}, "Restart Lanterra"},
        {"%@ \xE3\x82\x92\xE7\xB5\x82\xE4\xBA\x86", {"Lanterra"}, "Lanterra \xE3\x82\x92\xE7\xB5\x82\xE4\xBA\x86"},
        {"%@ of %@", {"1", "2"}, "1 of 2"},
        {"%2$@ / %1$@", {"a", "b"}, "b / a"},
        {"%1$@ and %1$@", {"x"}, "x and x"},
        {"100%% %@", {"x"}, "100% x"},
        {"%@ and %@", {"x"}, "x and %@"},
        {"%3$@", {"a"}, "%3$@"},
        {"%0$@", {"a"}, "%0$@"},
        {"%d %@", {"x"}, "%d x"},
        {"%@", {"%@ %1$@ %%"}, "%@ %1$@ %%"},  // an argument is not read as a format
        {"50%", {}, "50%"},
        {"no placeholders", {"unused"}, "no placeholders"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatString(c.format, c.arguments), c.result) << c.format;
}

}  // namespace
}  // namespace lanterra::platform
