/*
 * Holds the installed platform in one pointer that it does not own; current() prints a message and
 * aborts when none is installed.
 */
#include "platform/runtime/Platform.h"

#include <cstdio>
#include <cstdlib>

namespace lanterra::platform {

namespace {
Platform* installed = nullptr;
}

Platform& current() {
    if (!installed) {
        std::fputs("lanterra: no platform installed\n", stderr);
        std::abort();
    }
    return *installed;
}

void install(Platform* platform) { installed = platform; }

bool isInstalled() { return installed != nullptr; }

}  // namespace lanterra::platform
