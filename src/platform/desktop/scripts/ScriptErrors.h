#pragma once

#include <string>

#include "platform/services/ScriptRunner.h"

namespace lanterra::desktop {

// The failures of the desktop's script runner, with the error numbers the
// script language gives them.
class ScriptErrors {
public:
    ScriptErrors() = delete;

    // The text is not in the part of the language this runner understands.
    static constexpr long syntaxError = -2741;
    // The script names an application the desktop does not have.
    static constexpr long applicationNotRunning = -600;

    static platform::ScriptErrorInfo syntax(std::string message);
    static platform::ScriptErrorInfo notRunning(const std::string& applicationName);
};

}  // namespace lanterra::desktop
