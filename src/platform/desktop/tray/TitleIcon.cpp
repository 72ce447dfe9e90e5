#include "platform/desktop/tray/TitleIcon.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>

namespace lanterra::desktop {

QFont TitleIcon::font() {
    // Noto Sans CJK draws the command sign (U+2318) full-width, which keeps
    // it readable at tray sizes; DejaVu Sans has it too, smaller.
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    return font;
}

QPixmap TitleIcon::pixmap(const QString& title, int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    if (title.isEmpty() || side <= 0) return pixmap;

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 40, 235));
    const qreal radius = side / 5.0;
    painter.drawRoundedRect(QRectF(0.5, 0.5, side - 1.0, side - 1.0), radius, radius);

    // The largest whole pixel size whose ink fits inside the badge; whole
    // sizes keep the glyphs hinted and crisp.
    const qreal roomWidth = side - std::max(3.0, side / 8.0);
    const qreal roomHeight = side - std::max(4.0, side / 5.0);
    QFont font = TitleIcon::font();
    int pixelSize = 4;
    for (int candidate = 4; candidate <= side; ++candidate) {
        font.setPixelSize(candidate);
        const QRectF ink = QFontMetricsF(font).tightBoundingRect(title);
        if (ink.width() > roomWidth || ink.height() > roomHeight) break;
        pixelSize = candidate;
    }
    font.setPixelSize(pixelSize);
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(title);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPointF((side - ink.width()) / 2 - ink.left(), (side - ink.height()) / 2 - ink.top()), title);
    return pixmap;
}

QIcon TitleIcon::icon(const QString& title) {
    QIcon icon;
    for (int side : {16, 22, 24, 32, 44, 48, 64}) icon.addPixmap(pixmap(title, side));
    return icon;
}

}  // namespace lanterra::desktop
