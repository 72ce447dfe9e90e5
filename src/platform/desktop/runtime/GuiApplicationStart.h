#pragma once

#include <memory>

class QApplication;

namespace lanterra::desktop {

// Makes the process's QApplication. When Qt cannot start its window system
// (no DISPLAY or WAYLAND_DISPLAY, an X server that cannot be reached), Qt
// would abort the process with a core dump; instead one line goes to standard
// error ("Lanterra: no display is available: ...", with Qt's reason) and the
// process ends at once with exitStatusWithoutDisplay. Nothing has been
// started or written at that point, so there is nothing to clean up.
std::unique_ptr<QApplication> startGuiApplication(int& argc, char** argv);

inline constexpr int exitStatusWithoutDisplay = 1;

}  // namespace lanterra::desktop
