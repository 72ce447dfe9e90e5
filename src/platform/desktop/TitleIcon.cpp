#include "platform/desktop/TitleIcon.h"

#include <algorithm>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace lanterra::desktop {

namespace {

QFont titleFont() {
    // DejaVu Sans has U+2318 (⌘) and Latin letters in one face; fontconfig
    // falls back to another face (Noto CJK) for what it lacks.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace

QPixmap TitleIcon::pixmap(const QString& title, int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    if (title.isEmpty() || side <= 0) return pixmap;

    // Leave room for the outline; fit the text's exact ink box into the rest.
    const qreal outline = std::max<qreal>(1.0, side / 16.0);
    const qreal room = side - 2 * outline;

    QFont font = titleFont();
    font.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, font, title);
    const QRectF ink = path.boundingRect();
    if (ink.isEmpty()) return pixmap;
    const qreal scale = std::min(room / ink.width(), room / ink.height());

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(side / 2.0, side / 2.0);
    painter.scale(scale, scale);
    painter.translate(-ink.center());
    const qreal penWidth = 2 * outline / scale;
    painter.setPen(QPen(QColor(0, 0, 0, 200), penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255));
    painter.drawPath(path);
    return pixmap;
}

QIcon TitleIcon::icon(const QString& title) {
    QIcon icon;
    for (int side : {16, 22, 24, 32, 44, 48, 64}) icon.addPixmap(pixmap(title, side));
    return icon;
}

}  // namespace lanterra::desktop
