#include "platform/desktop/tray/TitleIcon.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>

namespace lanterra::desktop {

namespace {

bool fits(QFont& font, int pixelSize, const QString& title, const QSizeF& room) {
    font.setPixelSize(pixelSize);
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(title);
    return ink.width() <= room.width() && ink.height() <= room.height();
}

// The largest whole pixel size (at least 4) whose ink fits in `room`; whole
// sizes keep the glyphs hinted and crisp. Ink grows almost in proportion to
// the size, so one measurement at a large size gives a close first guess,
// and a step or two settles it.
int fittingPixelSize(QFont font, const QString& title, const QSizeF& room) {
    constexpr int kMinimum = 4;
    constexpr int kProbe = 256;
    font.setPixelSize(kProbe);
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(title);
    if (ink.width() <= 0 || ink.height() <= 0) return kMinimum;
    const double scale = std::min(room.width() / ink.width(), room.height() / ink.height());
    int size = std::max(kMinimum, static_cast<int>(kProbe * scale));
    while (size > kMinimum && !fits(font, size, title, room)) --size;
    while (fits(font, size + 1, title, room)) ++size;
    return size;
}

}  // namespace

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

    QFont font = TitleIcon::font();
    const int pixelSize = fittingPixelSize(font, title, QSizeF(side - std::max(3.0, side / 8.0),
                                                               side - std::max(4.0, side / 5.0)));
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
