#pragma once

#include <climits>
#include <cmath>

namespace lanterra::desktop {

// A delay in seconds as the whole milliseconds Qt's timers take: rounded,
// never negative, at most what an int holds.
inline int milliseconds(double seconds) {
    if (!(seconds > 0)) return 0;
    const double ms = std::round(seconds * 1000.0);
    if (ms >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(ms);
}

}  // namespace lanterra::desktop
