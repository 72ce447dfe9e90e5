#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"

namespace lanterra::platform {

// Starting system programs as child processes.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;

    // Starts the program at `executablePath` with `arguments` (not counting
    // the program's own name) and returns at once, without waiting for it.
    // The error when it could not be started.
    virtual std::optional<Error> launch(const std::string& executablePath,
                                        const std::vector<std::string>& arguments) = 0;

    // The program that starts an application again, given the path of the
    // application's bundle as its one argument.
    virtual std::string applicationOpenerPath() const = 0;
};

}  // namespace lanterra::platform
