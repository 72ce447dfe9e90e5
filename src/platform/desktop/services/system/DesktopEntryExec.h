#pragma once

#include <string>

namespace lanterra::desktop {

// The value of a desktop entry's "Exec" key that runs the program at
// `programPath` with no arguments: the path quoted as the desktop entry
// format asks (in double quotes, with `"`, backtick, `$` and `\` escaped,
// when it holds a reserved character; "%" doubled), then escaped as a string
// value ("\" doubled; newline, tab and carriage return as \n, \t, \r).
std::string desktopEntryExecValue(const std::string& programPath);

}  // namespace lanterra::desktop
