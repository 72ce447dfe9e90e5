/*
 * Converts a point from a tray host's device pixels to Qt's logical pixels. It finds the screen
 * whose device-sized rectangle holds the point and scales the offset from that screen's top-left
 * corner.
 */
#include "platform/desktop/tray/HostScreenPosition.h"

#include <cmath>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

namespace lanterra::desktop {
namespace {

QRect deviceGeometry(const QScreen& screen) {
    const QRect logical = screen.geometry();
    const qreal ratio = screen.devicePixelRatio();
    // Only the size is scaled; the top-left stays at the logical origin. A 1280x720 screen at
    // (1920,0) with ratio 2 covers 2560x1440 device pixels from (1920,0).
    return QRect(logical.topLeft(), QSize(static_cast<int>(std::lround(logical.width() * ratio)),
                                          static_cast<int>(std::lround(logical.height() * ratio))));
}

QPoint scaledFrom(const QScreen& screen, QPoint devicePosition) {
    const QPoint origin = screen.geometry().topLeft();
    const qreal ratio = screen.devicePixelRatio();
    const QPoint offset = devicePosition - origin;
    // With that screen, device point (2560,400) has offset (640,400), which halves to (320,200),
    // giving (2240,200).
    return origin + QPoint(static_cast<int>(std::lround(offset.x() / ratio)),
                           static_cast<int>(std::lround(offset.y() / ratio)));
}

}  // namespace

QPoint HostScreenPosition::toLogical(QPoint devicePosition) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (deviceGeometry(*screen).contains(devicePosition)) return scaledFrom(*screen, devicePosition);
    }
    if (const QScreen* primary = QGuiApplication::primaryScreen()) return scaledFrom(*primary, devicePosition);
    // With no screens at all, the point is returned unchanged.
    return devicePosition;
}

}  // namespace lanterra::desktop
