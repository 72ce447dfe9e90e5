#pragma once

#include <QPoint>

namespace lanterra::desktop {

// A tray host sends screen positions in device pixels; Qt places windows in
// device-independent pixels. Each screen keeps its top-left corner in both
// and scales the rest by its pixel ratio.
class HostScreenPosition {
public:
    // `devicePosition` in Qt's coordinates, on the screen that contains it
    // (the primary screen when none does).
    static QPoint toLogical(QPoint devicePosition);
};

}  // namespace lanterra::desktop
