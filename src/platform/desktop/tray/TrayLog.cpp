/*
 * Sends a tray message to the platform's process log, or to standard error while none is
 * installed.
 */
#include "platform/desktop/tray/TrayLog.h"

#include <cstdio>
#include <string>

#include "platform/runtime/Platform.h"
#include "platform/text/Text.h"

namespace lanterra::desktop {

void writeTrayLogLine(std::string_view line) {
    if (platform::isInstalled()) {
        platform::current().processLog().log(line);
    } else {
        // Escaping control characters keeps a bus error message to one line.
        const std::string escaped = platform::escapingControlCharacters(line);
        std::fprintf(stderr, "%s\n", escaped.c_str());
    }
}

}  // namespace lanterra::desktop
