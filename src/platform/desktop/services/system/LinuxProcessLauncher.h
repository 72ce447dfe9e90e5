#pragma once

#include "platform/services/ProcessLauncher.h"

namespace lanterra::desktop {

// Child processes started with posix_spawn. Each child is reaped by a
// thread of its own when it exits, so none lingers as a zombie; nothing
// waits for it on the main thread.
class LinuxProcessLauncher final : public platform::ProcessLauncher {
public:
    std::optional<platform::Error> launch(const std::string& executablePath,
                                          const std::vector<std::string>& arguments) override;
    // `onExit` runs on the thread that reaps the child.
    std::optional<platform::Error> launchWithTerminationHandler(const std::string& executablePath,
                                                                const std::vector<std::string>& arguments,
                                                                TerminationHandler onExit) override;
    std::optional<int> runAndWait(const std::string& executablePath,
                                  const std::vector<std::string>& arguments) override;
    // This very program, from where it is installed (or built): started
    // again, it takes the place of the one that ended. Debian's
    // /usr/bin/open is another program altogether (openvt).
    std::string applicationOpenerPath() const override;
};

}  // namespace lanterra::desktop
