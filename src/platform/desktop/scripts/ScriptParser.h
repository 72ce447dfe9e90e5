#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/services/ScriptRunner.h"
#include "platform/desktop/scripts/ScriptStatement.h"

namespace lanterra::desktop {

// The statements of a source text, in order; or the syntax error that
// makes the whole text unusable (then nothing of it runs).
struct ParsedScript {
    std::vector<ScriptStatement> statements;
    std::optional<platform::ScriptErrorInfo> error;
};

// Reads the statements of ScriptStatement, one per line; empty lines are
// allowed. Keywords are matched without regard to ASCII case, as the
// script language does ("app" may stand for "application"); a modifier
// list is one "command down" (or option, control, shift) or a braced,
// comma-separated list of them. Everything else is a syntax error.
class ScriptParser {
public:
    ScriptParser() = delete;
    static ParsedScript parse(std::string_view source);
};

}  // namespace lanterra::desktop
