/*
 * Turns a program path into a desktop entry Exec value in two passes: argument quoting first, then
 * string-value escaping of that result.
 */
#include "platform/desktop/services/system/DesktopEntryExec.h"

#include <string_view>

namespace lanterra::desktop {

namespace {

constexpr std::string_view reservedCharacters = " \t\n\"'\\><~|&;$*?#()`";

std::string execArgument(const std::string& argument) {
    std::string quoted;
    const bool needsQuotes = argument.find_first_of(reservedCharacters) != std::string::npos;
    if (needsQuotes) quoted += '"';
    for (char c : argument) {
        // Inside quotes these characters get a backslash, and % is doubled whether the path is
        // quoted or not. A path /a b/$x becomes "/a b/\$x" with its quotes, and the string pass
        // then doubles that backslash.
        if (needsQuotes && (c == '"' || c == '`' || c == '$' || c == '\\')) quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    if (needsQuotes) quoted += '"';
    return quoted;
}

std::string stringValue(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '\\': escaped += "\\\\"; break;
            case '\n': escaped += "\\n"; break;
            case '\t': escaped += "\\t"; break;
            case '\r': escaped += "\\r"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace

std::string desktopEntryExecValue(const std::string& programPath) { return stringValue(execArgument(programPath)); }

}  // namespace lanterra::desktop
