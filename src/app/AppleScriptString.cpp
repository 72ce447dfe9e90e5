/*
 * Builds a quoted AppleScript string literal, escaping each backslash and double quote.
 */
#include "app/AppleScriptString.h"

namespace lanterra {

std::string appleScriptStringLiteral(const std::string& text) {
    std::string literal = "\"";
    for (char c : text) {
        // The escape goes before the character, so `a"b` becomes `"a\"b"`.
        if (c == '\\' || c == '"') literal += '\\';
        literal += c;
    }
    literal += '"';
    return literal;
}

}  // namespace lanterra
