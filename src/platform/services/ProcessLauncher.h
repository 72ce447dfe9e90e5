#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/values/Error.h"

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

    // Called once with the exit status (-1 when killed by a signal) when a
    // child ends, on a thread of the implementation's: it may only post
    // work to the main queue.
    using TerminationHandler = std::function<void(int status)>;
    // As launch(), and `onExit` hears when the child ends.
    virtual std::optional<Error> launchWithTerminationHandler(const std::string& executablePath,
                                                              const std::vector<std::string>& arguments,
                                                              TerminationHandler onExit) = 0;
    // Runs the program and waits, on the calling thread, until it ends: its
    // exit status (-1 when killed by a signal), nothing when it could not
    // be started.
    virtual std::optional<int> runAndWait(const std::string& executablePath,
                                          const std::vector<std::string>& arguments) = 0;

    // The program that starts an application again, given the path of the
    // application's bundle as its one argument.
    virtual std::string applicationOpenerPath() const = 0;
};

}  // namespace lanterra::platform
