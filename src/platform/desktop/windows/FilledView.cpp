/*
 * Paints the widget as one antialiased rounded rectangle in its fill colour and repaints only when
 * the colour or the radius changes.
 */
#include "platform/desktop/windows/FilledView.h"

#include <QPainter>

namespace lanterra::desktop {

void FilledView::setFill(const QColor& color, double cornerRadius) {
    // Unchanged values skip the repaint.
    if (color == fill_ && cornerRadius == cornerRadius_) return;
    fill_ = color;
    cornerRadius_ = cornerRadius;
    update();
}

void FilledView::paintEvent(QPaintEvent* /*event*/) {
    // An invalid colour, which is the default, leaves the widget transparent.
    if (!fill_.isValid()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill_);
    painter.drawRoundedRect(QRectF(rect()), cornerRadius_, cornerRadius_);
}

}  // namespace lanterra::desktop
