#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace lanterra::desktop {

// Where a menu opened from a tray icon goes. The host gives a point at the
// icon; the menu opens below and to the right of it, or above or to the
// left where there is no room, and is then kept inside the screen's
// available area, so that it never covers the panel the icon sits in.
class MenuPlacement {
public:
    // The menu's top-left corner for a menu of `size` opened at `anchor`
    // inside `area`.
    static QPoint topLeft(QPoint anchor, QSize size, const QRect& area);
    // The same on the screen at `anchor` (the primary screen when none is).
    static QPoint topLeftOnScreen(QPoint anchor, QSize size);
};

}  // namespace lanterra::desktop
