#pragma once

#include <string>

namespace lanterra::desktop {

// One token of a script's source text.
struct ScriptToken {
    enum class Kind { word, string, number, minus, openBrace, closeBrace, comma, lineEnd, end };

    Kind kind = Kind::end;
    // A word or a number as written; a string's value with its escapes
    // resolved; empty for the others.
    std::string text = {};

    // How an error message names the token: a word by itself, the others by
    // their kind, so no string's contents end up in a message.
    std::string describe() const;
};

}  // namespace lanterra::desktop
