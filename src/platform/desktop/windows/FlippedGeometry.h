#pragma once

#include <QRect>

#include "platform/values/Geometry.h"

namespace lanterra::desktop {

// The model lays views out from the bottom left of their superview, y
// growing upwards; Qt places widgets from the top left, y growing downwards.
// One point is one device-independent pixel.
class FlippedGeometry {
public:
    // Where a view with `frame` sits in a parent `parentHeight` points high.
    static QRect toQt(const platform::Rect& frame, double parentHeight);
    // The model frame of a widget at `rect` in a parent `parentHeight` high.
    static platform::Rect fromQt(const QRect& rect, double parentHeight);
};

}  // namespace lanterra::desktop
