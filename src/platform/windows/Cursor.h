#pragma once

#include "platform/values/Geometry.h"

namespace lanterra::platform {

// The pointer's shape over part of a view.
enum class Cursor {
    arrow,
    // The hand with a pointing finger: here is something to click, a link.
    pointingHand,
};

// A rectangle of a view, in the view's own coordinates, over which the
// pointer takes a shape.
struct CursorRect {
    Rect rect;
    Cursor cursor = Cursor::arrow;
    bool operator==(const CursorRect&) const = default;
};

}  // namespace lanterra::platform
