/*
 * Converts frames between the model's bottom-left origin and Qt's top-left origin, within a parent
 * of a given height.
 */
#include "platform/desktop/windows/FlippedGeometry.h"

#include <cmath>

namespace lanterra::desktop {

namespace {
int pixels(double points) { return static_cast<int>(std::lround(points)); }
}  // namespace

QRect FlippedGeometry::toQt(const platform::Rect& frame, double parentHeight) {
    // Rounded edges rather than rounded sizes, so that adjacent views stay
    // adjacent.
    const int left = pixels(frame.origin.x);
    const int top = pixels(parentHeight - frame.maxY());
    const int right = pixels(frame.origin.x + frame.size.width);
    const int bottom = pixels(parentHeight - frame.origin.y);
    // For example, x 0.4, y 0.6 and size 10.2 by 10.2 in a parent 100 high give left 0 and right
    // 11 (width 11), and top 89 and bottom 99 (height 10).
    return QRect(left, top, right - left, bottom - top);
}

platform::Rect FlippedGeometry::fromQt(const QRect& rect, double parentHeight) {
    // An exact inverse on whole pixels: a rect with top 89 and height 10 in a parent 100 high gets
    // y 1.
    return platform::Rect::make(rect.x(), parentHeight - rect.y() - rect.height(), rect.width(), rect.height());
}

}  // namespace lanterra::desktop
