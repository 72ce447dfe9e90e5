#pragma once

#include <vector>

#include <QObject>
#include <QRect>

#include "platform/windows/Cursor.h"

class QWidget;

namespace lanterra::desktop {

// A view's cursor rectangles on the widget that shows it: while the pointer
// is over one of them the widget shows that rectangle's cursor (the one
// added last where two overlap), elsewhere its usual one.
class CursorRects : public QObject {
    Q_OBJECT

public:
    // Gives `widget` the rectangles of `rects` (in the view's coordinates,
    // origin at the bottom left of a view `viewHeight` high), replacing
    // those it had; none leaves the widget's cursor alone.
    static void apply(QWidget& widget, const std::vector<platform::CursorRect>& rects, double viewHeight);

    static Qt::CursorShape shape(platform::Cursor cursor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CursorRects(QWidget& widget);
    void follow(QPointF position);

    QWidget& widget_;
    std::vector<std::pair<QRectF, Qt::CursorShape>> rects_;
};

}  // namespace lanterra::desktop
