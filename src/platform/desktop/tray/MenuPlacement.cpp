#include "platform/desktop/tray/MenuPlacement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>

namespace lanterra::desktop {
namespace {

// One axis: after the anchor when the length fits before `end`, else
// before it; then inside [start, end], the start winning when the length
// is longer than the room.
int placeOnAxis(int anchor, int length, int start, int end) {
    int position = anchor + length - 1 <= end ? anchor : anchor - length;
    position = std::min(position, end - length + 1);
    return std::max(position, start);
}

}  // namespace

QPoint MenuPlacement::topLeft(QPoint anchor, QSize size, const QRect& area) {
    return QPoint(placeOnAxis(anchor.x(), size.width(), area.left(), area.right()),
                  placeOnAxis(anchor.y(), size.height(), area.top(), area.bottom()));
}

QPoint MenuPlacement::topLeftOnScreen(QPoint anchor, QSize size) {
    const QScreen* screen = QGuiApplication::screenAt(anchor);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return anchor;
    return topLeft(anchor, size, screen->availableGeometry());
}

}  // namespace lanterra::desktop
