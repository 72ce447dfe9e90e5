/*
 * Splits source text into tokens in one forward pass, skipping spaces and tabs between them, and
 * appends the final end token the parser relies on. The kind of each token is chosen by its first
 * character. The first character or escape that fits no kind stops the pass and returns a syntax
 * error alongside the tokens read so far.
 */
#include "platform/desktop/scripts/ScriptTokenizer.h"

#include <cstdio>

#include "platform/desktop/scripts/ScriptErrors.h"

namespace lanterra::desktop {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Only ASCII letters and underscore start a word, so any non-ASCII byte outside a string is an
// unexpected character.
bool isWordStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isWordPart(char c) { return isWordStart(c) || isDigit(c); }

// Reads the tokens of one source text; `position` moves forward only.
class Reader {
public:
    explicit Reader(std::string_view source) : source_(source) {}

    TokenizedScript readAll() {
        TokenizedScript result;
        while (true) {
            skipBlanks();
            if (atEnd()) break;
            auto token = readToken();
            if (!token) {
                result.error = error_;
                return result;
            }
            result.tokens.push_back(std::move(*token));
        }
        result.tokens.push_back(ScriptToken{ScriptToken::Kind::end});
        return result;
    }

private:
    bool atEnd() const { return position_ >= source_.size(); }
    char peek(size_t ahead = 0) const {
        return position_ + ahead < source_.size() ? source_[position_ + ahead] : '\0';
    }

    void skipBlanks() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t')) ++position_;
    }

    std::optional<ScriptToken> readToken() {
        const char c = peek();
        if (c == '\n' || c == '\r') return readLineEnd();
        if (c == '"') return readString();
        // A leading dot counts only before a digit: ".5" is a number, a lone "." is an unexpected
        // character.
        if (isDigit(c) || (c == '.' && isDigit(peek(1)))) return readNumber();
        if (isWordStart(c)) return readWord();
        // The character is consumed before the switch; on the failing path the position no longer
        // matters because reading stops.
        ++position_;
        switch (c) {
            case '-': return ScriptToken{ScriptToken::Kind::minus};
            case '{': return ScriptToken{ScriptToken::Kind::openBrace};
            case '}': return ScriptToken{ScriptToken::Kind::closeBrace};
            case ',': return ScriptToken{ScriptToken::Kind::comma};
            default: break;
        }
        return fail(unexpectedCharacterMessage(c));
    }

    ScriptToken readLineEnd() {
        // "\r\n" gives one line end, as does a lone "\r" or "\n".
        if (peek() == '\r' && peek(1) == '\n') ++position_;
        ++position_;
        return ScriptToken{ScriptToken::Kind::lineEnd};
    }

    std::optional<ScriptToken> readString() {
        ++position_;  // the opening quote
        std::string value;
        while (!atEnd()) {
            const char c = peek();
            ++position_;
            // The first unescaped quote closes the string; newlines inside are kept as characters,
            // so a string may span lines.
            if (c == '"') return ScriptToken{ScriptToken::Kind::string, std::move(value)};
            if (c != '\\') {
                value += c;
                continue;
            }
            // At the end of the text peek() gives '\0', which resolveEscape rejects, so a trailing
            // backslash reports an unknown escape rather than a missing quote.
            auto escaped = resolveEscape(peek());
            if (!escaped) return fail("Unknown escape sequence in a string.");
            value += *escaped;
            ++position_;
        }
        return fail("Expected \"\"\" but found end of script.");
    }

    static std::optional<char> resolveEscape(char c) {
        switch (c) {
            case '"': return '"';
            case '\\': return '\\';
            case 'n': return '\n';
            case 'r': return '\r';
            case 't': return '\t';
            default: break;
        }
        return std::nullopt;
    }

    ScriptToken readNumber() {
        const size_t start = position_;
        skipDigits();
        if (peek() == '.') {
            ++position_;
            skipDigits();
        }
        // An exponent only when digits follow; otherwise the "e" starts a word.
        const size_t signLength = (peek(1) == '+' || peek(1) == '-') ? 1 : 0;
        // For "2e-3" the sign length is 1 and peek(2) is a digit, so "2e-3" is one number; for
        // "2e-x" the number is "2", followed by the word "e", a minus and "x".
        if ((peek() == 'e' || peek() == 'E') && isDigit(peek(1 + signLength))) {
            position_ += 1 + signLength;
            skipDigits();
        }
        return ScriptToken{ScriptToken::Kind::number, std::string(source_.substr(start, position_ - start))};
    }

    void skipDigits() {
        while (isDigit(peek())) ++position_;
    }

    ScriptToken readWord() {
        const size_t start = position_;
        while (isWordPart(peek())) ++position_;
        return ScriptToken{ScriptToken::Kind::word, std::string(source_.substr(start, position_ - start))};
    }

    static std::string unexpectedCharacterMessage(char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Printable ASCII is quoted as itself; any other byte, UTF-8 text included, is shown as a
        // code such as 0x80.
        if (byte >= 0x21 && byte < 0x7f) return std::string("Unexpected character \"") + c + "\".";
        char code[8];
        // Eight bytes hold "0x", two hex digits and the terminator, since a byte needs at most two
        // digits.
        std::snprintf(code, sizeof code, "0x%02X", byte);
        return std::string("Unexpected character ") + code + ".";
    }

    std::nullopt_t fail(std::string message) {
        error_ = ScriptErrors::syntax(std::move(message));
        return std::nullopt;
    }

    std::string_view source_;
    size_t position_ = 0;
    platform::ScriptErrorInfo error_;
};

}  // namespace

TokenizedScript ScriptTokenizer::tokenize(std::string_view source) { return Reader(source).readAll(); }

}  // namespace lanterra::desktop
