#pragma once

#include <QFont>
#include <QString>

namespace lanterra::desktop {

// Text wrapped at word boundaries to a width, as a wrapping label shows it.
class WrappedText {
public:
    // The height of every line of `text` in `font` at `width` pixels.
    static double height(const QString& text, const QFont& font, double width);
    // `text` with a line break at the end of each of its first `maxLines`
    // lines at `width`; when more lines would follow, the last one kept is
    // cut with an ellipsis instead. 0 keeps every line as it is.
    static QString limitedToLines(const QString& text, const QFont& font, double width, int maxLines);
};

}  // namespace lanterra::desktop
