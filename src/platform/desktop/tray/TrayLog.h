#pragma once

#include <string_view>

namespace lanterra::desktop {

// Where the tray's messages go: the platform's process log when one is
// installed, standard error before that.
void writeTrayLogLine(std::string_view line);

}  // namespace lanterra::desktop
