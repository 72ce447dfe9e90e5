/*
 * Turns source text into statements by tokenizing it, then running a recursive-descent parser over
 * the tokens. A tokenizer error is returned before any parsing. Otherwise each statement must be
 * followed by a line end or the end token, and the first failure discards every statement already
 * read, so a partly valid script yields no statements. Error messages join the failed expectation
 * with the description of the token found.
 */
#include "platform/desktop/scripts/ScriptParser.h"

#include <charconv>
#include <limits>

#include <unicode/utf8.h>

#include "platform/desktop/scripts/AsciiCase.h"
#include "platform/desktop/scripts/ScriptErrors.h"
#include "platform/desktop/scripts/ScriptTokenizer.h"

namespace lanterra::desktop {

namespace {

using Kind = ScriptToken::Kind;

// Exactly one well-formed UTF-8 character.
bool isOneCharacter(const std::string& text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    // An empty key is rejected before the decoder is given a zero-length buffer.
    if (length == 0) return false;
    int32_t offset = 0;
    UChar32 character = 0;
    U8_NEXT(bytes, offset, length, character);
    // U8_NEXT yields a negative code point for a malformed sequence; requiring the offset to reach
    // the length also rejects "ab" or a character followed by more bytes.
    return character >= 0 && offset == length;
}

// The value of a number token. Beyond the range of a double it is infinite,
// or 0 when its exponent is negative.
double numberValue(const std::string& text) {
    double value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    // The token text carries no sign, since the minus is a separate token negated by the parser,
    // so "delay -1e400" ends as negative infinity.
    if (status == std::errc::result_out_of_range) {
        const bool negativeExponent = text.find("e-") != std::string::npos || text.find("E-") != std::string::npos;
        return negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return value;
}

// Recursive descent over the tokens of one source text. Each read either
// consumes what it expects or records a syntax error and answers false.
class Parser {
public:
    explicit Parser(std::vector<ScriptToken> tokens) : tokens_(std::move(tokens)) {}

    ParsedScript parseAll() {
        ParsedScript result;
        // The tokenizer appends one end token, and reads advance only on a matching word, string,
        // number or punctuation token, so the position stays on or before it and current() stays
        // in range.
        while (current().kind != Kind::end) {
            if (current().kind == Kind::lineEnd) {
                ++position_;
                continue;
            }
            ScriptStatement statement;
            if (!parseStatement(statement) || !expectEndOfStatement()) {
                result.error = error_;
                result.statements.clear();
                return result;
            }
            result.statements.push_back(std::move(statement));
        }
        return result;
    }

private:
    const ScriptToken& current() const { return tokens_[position_]; }

    bool atKeyword(std::string_view keyword) const {
        return current().kind == Kind::word && equalsIgnoringAsciiCase(current().text, keyword);
    }

    bool accept(std::string_view keyword) {
        if (!atKeyword(keyword)) return false;
        ++position_;
        return true;
    }

    bool accept(Kind kind) {
        if (current().kind != kind) return false;
        ++position_;
        return true;
    }

    bool expect(std::string_view keyword) {
        return accept(keyword) || fail("Expected \"" + std::string(keyword) + "\"");
    }

    bool expectString(std::string& value) {
        if (current().kind != Kind::string) return fail("Expected a string");
        value = current().text;
        ++position_;
        return true;
    }

    bool expectEndOfStatement() {
        // Accepting the end token lets the last statement go without a trailing newline.
        if (current().kind == Kind::lineEnd || current().kind == Kind::end) return true;
        return fail("Expected end of line");
    }

    bool parseStatement(ScriptStatement& statement) {
        if (accept("delay")) return parseDelay(statement);
        if (accept("tell")) return parseTell(statement);
        return fail("Expected \"tell\" or \"delay\"");
    }

    bool parseDelay(ScriptStatement& statement) {
        statement.verb = ScriptStatement::Verb::delay;
        const bool negative = accept(Kind::minus);
        if (current().kind != Kind::number) return fail("Expected a number");
        // The minus is its own token, so "delay - 2" with a blank also parses; the sign is applied
        // after the value is read.
        statement.seconds = numberValue(current().text) * (negative ? -1 : 1);
        ++position_;
        return true;
    }

    bool parseTell(ScriptStatement& statement) {
        if (!accept("application") && !accept("app")) return fail("Expected \"application\"");
        return expectString(statement.application) && expect("to") && parseCommand(statement);
    }

    bool parseCommand(ScriptStatement& statement) {
        if (accept("activate")) {
            statement.verb = ScriptStatement::Verb::activate;
            return true;
        }
        if (accept("return")) {
            statement.verb = ScriptStatement::Verb::returnName;
            return expect("name");
        }
        if (accept("keystroke")) return parseKeystroke(statement);
        return fail("Expected \"activate\", \"return name\" or \"keystroke\"");
    }

    bool parseKeystroke(ScriptStatement& statement) {
        statement.verb = ScriptStatement::Verb::keystroke;
        if (!expectString(statement.key)) return false;
        if (!isOneCharacter(statement.key)) {
            // Stepping back makes the message name the string itself, as in: Expected a string of
            // one character but found a string.
            --position_;
            return fail("Expected a string of one character");
        }
        if (!accept("using")) return true;
        // Without a brace one modifier is read; with one, at least one modifier is required, so
        // "using {}" fails on the closing brace.
        if (!accept(Kind::openBrace)) return parseModifier(statement.modifiers);
        do {
            if (!parseModifier(statement.modifiers)) return false;
        } while (accept(Kind::comma));
        // For "{command down shift down}" the loop ends at "shift" and the error reads: Expected
        // "," or "}" but found "shift".
        return accept(Kind::closeBrace) || fail("Expected \",\" or \"}\"");
    }

    bool parseModifier(KeyModifiers& modifiers) {
        bool* flag = nullptr;
        if (accept("command")) flag = &modifiers.command;
        else if (accept("option")) flag = &modifiers.option;
        else if (accept("control")) flag = &modifiers.control;
        else if (accept("shift")) flag = &modifiers.shift;
        else return fail("Expected \"command down\", \"option down\", \"control down\" or \"shift down\"");
        *flag = true;
        return expect("down");
    }

    bool fail(const std::string& expected) {
        // For "tell app "Finder"" followed by a newline this gives: Expected "to" but found end of
        // line.
        error_ = ScriptErrors::syntax(expected + " but found " + current().describe() + ".");
        return false;
    }

    std::vector<ScriptToken> tokens_;
    size_t position_ = 0;
    platform::ScriptErrorInfo error_;
};

}  // namespace

ParsedScript ScriptParser::parse(std::string_view source) {
    auto tokenized = ScriptTokenizer::tokenize(source);
    if (tokenized.error) return ParsedScript{{}, std::move(tokenized.error)};
    return Parser(std::move(tokenized.tokens)).parseAll();
}

}  // namespace lanterra::desktop
