/*
 * Builds the error records the script runner reports, each pairing a constant error number with a
 * message.
 */
#include "platform/desktop/scripts/ScriptErrors.h"

namespace lanterra::desktop {

platform::ScriptErrorInfo ScriptErrors::syntax(std::string message) {
    platform::ScriptErrorInfo error;
    error.errorNumber = syntaxError;
    error.message = std::move(message);
    return error;
}

platform::ScriptErrorInfo ScriptErrors::notRunning(const std::string& applicationName) {
    platform::ScriptErrorInfo error;
    error.errorNumber = applicationNotRunning;
    // The name is inserted as given between double quotes, with no escaping.
    error.message = "Application \"" + applicationName + "\" isn't running.";
    return error;
}

}  // namespace lanterra::desktop
