#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/services/ScriptRunner.h"
#include "platform/desktop/scripts/ScriptToken.h"

namespace lanterra::desktop {

// The tokens of a source text, ending with one `end` token; or the syntax
// error that stopped the reading.
struct TokenizedScript {
    std::vector<ScriptToken> tokens;
    std::optional<platform::ScriptErrorInfo> error;
};

// Splits a script's source text into tokens: words of ASCII letters, digits
// and underscores; double-quoted strings with the escapes \" \\ \n \r \t;
// decimal numbers with an optional fraction and exponent (0.15, .5, 1e9);
// "-", "{", "}", ","; line ends (LF, CR or CR LF). Spaces and tabs separate
// tokens. Any other character is a syntax error.
class ScriptTokenizer {
public:
    ScriptTokenizer() = delete;
    static TokenizedScript tokenize(std::string_view source);
};

}  // namespace lanterra::desktop
