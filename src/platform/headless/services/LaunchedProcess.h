#pragma once

#include <string>
#include <vector>

namespace lanterra::headless {

// One program the program asked to start.
struct LaunchedProcess {
    std::string executablePath;
    std::vector<std::string> arguments;
    bool operator==(const LaunchedProcess&) const = default;
};

}  // namespace lanterra::headless
