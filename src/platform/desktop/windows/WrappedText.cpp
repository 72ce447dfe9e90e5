/*
 * Measures and shortens plain text wrapped at word boundaries for labels that wrap.
 * limitedToLines() lays the text out with QTextLayout and, when it runs past the limit, rebuilds
 * it from the first lines plus one elided last line; height() asks QFontMetricsF for the same
 * wrapping.
 */
#include "platform/desktop/windows/WrappedText.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

namespace lanterra::desktop {

namespace {

// Lays `text` out at `width`; the lines are in `layout` afterwards.
void layOut(QTextLayout& layout, double width) {
    QTextOption option;
    // Lines break at word boundaries, and a word wider than the line breaks anywhere, so no line
    // exceeds the width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const double leading = QFontMetricsF(layout.font()).leading();
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        // Each line starts below the previous one, adding the font's leading between lines.
        y += leading + line.height();
    }
    layout.endLayout();
}

QString withLineFeedsAsSeparators(QString text) {
    // Line feeds become Unicode line separators so QTextLayout breaks there.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

}  // namespace

double WrappedText::height(const QString& text, const QFont& font, double width) {
    // As QLabel measures a word-wrapped plain text.
    const QRectF bounds(0, 0, width, 1.0e6);
    return QFontMetricsF(font).boundingRect(bounds, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text).height();
}

QString WrappedText::limitedToLines(const QString& text, const QFont& font, double width, int maxLines) {
    if (maxLines <= 0) return text;
    const QString laidOut = withLineFeedsAsSeparators(text);
    QTextLayout layout(laidOut, font);
    layOut(layout, width);
    // With maxLines 2 and four laid-out lines, the result is the first line trimmed, then lines
    // two to four joined with whitespace collapsed and elided to the width.
    if (layout.lineCount() <= maxLines) return text;
    QStringList lines;
    for (int i = 0; i < maxLines - 1; ++i) {
        const QTextLine line = layout.lineAt(i);
        lines << laidOut.mid(line.textStart(), line.textLength()).trimmed();
    }
    const QString rest = laidOut.mid(layout.lineAt(maxLines - 1).textStart()).simplified();
    lines << QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace lanterra::desktop
