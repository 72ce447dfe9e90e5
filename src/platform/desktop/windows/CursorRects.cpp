/*
 * Attaches one tracker per widget: a QObject child that filters the widget's enter and mouse-move
 * events and sets the cursor from the last-added rectangle holding the pointer. apply() finds or
 * makes the tracker, replaces its rectangles after flipping them to top-left coordinates, and
 * rechecks at once when the pointer is already over the widget.
 */
#include "platform/desktop/windows/CursorRects.h"

#include <QEnterEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace lanterra::desktop {

CursorRects::CursorRects(QWidget& widget) : QObject(&widget), widget_(widget) {
    // Without mouse tracking, move events arrive only while a button is held.
    widget.setMouseTracking(true);
    widget.installEventFilter(this);
}

Qt::CursorShape CursorRects::shape(platform::Cursor cursor) {
    switch (cursor) {
        case platform::Cursor::pointingHand: return Qt::PointingHandCursor;
        case platform::Cursor::arrow: break;
    }
    return Qt::ArrowCursor;
}

void CursorRects::apply(QWidget& widget, const std::vector<platform::CursorRect>& rects, double viewHeight) {
    // The tracker is a direct child that later calls find again, so each widget has at most one.
    auto* tracker = widget.findChild<CursorRects*>(QString(), Qt::FindDirectChildrenOnly);
    // Empty rects on a widget that never had any create no tracker.
    if (rects.empty() && !tracker) return;
    if (!tracker) tracker = new CursorRects(widget);
    tracker->rects_.clear();
    for (const auto& rect : rects) {
        // Flipped to Qt's top-left origin.
        const QRectF area(rect.rect.origin.x, viewHeight - rect.rect.maxY(), rect.rect.size.width,
                          rect.rect.size.height);
        tracker->rects_.emplace_back(area, shape(rect.cursor));
    }
    if (widget.underMouse()) tracker->follow(widget.mapFromGlobal(QCursor::pos()));
}

void CursorRects::follow(QPointF position) {
    // Searched from the back, so where rects overlap the one added last wins.
    for (auto it = rects_.rbegin(); it != rects_.rend(); ++it) {
        if (it->first.contains(position)) {
            widget_.setCursor(it->second);
            return;
        }
    }
    widget_.unsetCursor();
}

bool CursorRects::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &widget_) {
        if (event->type() == QEvent::Enter) follow(static_cast<QEnterEvent*>(event)->position());
        else if (event->type() == QEvent::MouseMove) follow(static_cast<QMouseEvent*>(event)->position());
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace lanterra::desktop
