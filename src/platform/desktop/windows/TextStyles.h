#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <Qt>

#include "platform/windows/ColorRole.h"
#include "platform/windows/Control.h"
#include "platform/windows/Font.h"

namespace lanterra::desktop {

// The model's fonts, colour roles and alignments in Qt's terms.
class TextStyles {
public:
    // The application's user-interface family, `font.pointSize` pixels high
    // (a point is a device-independent pixel, as in window geometry).
    static QFont font(const platform::Font& font);
    // The colour playing `role` in `palette`: secondary text is the normal
    // text colour, faded, so it follows light and dark themes alike.
    static QColor color(platform::ColorRole role, const QPalette& palette);
    // Horizontal alignment as given, one line centred vertically.
    static Qt::Alignment alignment(platform::TextAlignment alignment);
};

}  // namespace lanterra::desktop
