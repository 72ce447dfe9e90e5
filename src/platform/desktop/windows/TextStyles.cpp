/*
 * Maps the model's font, colour role and alignment values to Qt. Fonts start from the application
 * font, text colours come from the given palette except for two fixed colours, and every alignment
 * is centred vertically.
 */
#include "platform/desktop/windows/TextStyles.h"

#include <algorithm>
#include <cmath>

#include <QApplication>

namespace lanterra::desktop {

namespace {

QFont::Weight qtWeight(platform::FontWeight weight) {
    switch (weight) {
        case platform::FontWeight::ultraLight: return QFont::ExtraLight;
        case platform::FontWeight::thin: return QFont::Thin;
        case platform::FontWeight::light: return QFont::Light;
        case platform::FontWeight::regular: return QFont::Normal;
        case platform::FontWeight::medium: return QFont::Medium;
        case platform::FontWeight::semibold: return QFont::DemiBold;
        case platform::FontWeight::bold: return QFont::Bold;
        case platform::FontWeight::heavy: return QFont::ExtraBold;
        case platform::FontWeight::black: return QFont::Black;
    }
    // Reached only with a value outside the listed enumerators.
    return QFont::Normal;
}

}  // namespace

QFont TextStyles::font(const platform::Font& font) {
    // Starts from the application font, so the family and other attributes follow the desktop;
    // only the size and weight change.
    QFont qfont = QApplication::font();
    // Sets a pixel size, not a point size, rounded and at least 1: 0.3 gives 1 and 12.6 gives 13.
    qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pointSize))));
    qfont.setWeight(qtWeight(font.weight));
    return qfont;
}

QColor TextStyles::color(platform::ColorRole role, const QPalette& palette) {
    switch (role) {
        case platform::ColorRole::label: return palette.color(QPalette::WindowText);
        case platform::ColorRole::secondaryLabel: {
            QColor faded = palette.color(QPalette::WindowText);
            // The window text colour at 55 per cent opacity.
            faded.setAlphaF(0.55f);
            return faded;
        }
        // Fixed colours, the same under light and dark palettes.
        case platform::ColorRole::systemRed: return QColor(0xE0, 0x1B, 0x24);
        case platform::ColorRole::systemGreen: return QColor(0x2E, 0xC2, 0x7E);
    }
    // The fallback for values outside the listed roles.
    return palette.color(QPalette::WindowText);
}

Qt::Alignment TextStyles::alignment(platform::TextAlignment alignment) {
    // AlignLeading follows the layout direction, so natural alignment flips in right-to-left
    // layouts.
    Qt::Alignment horizontal = Qt::AlignLeading;
    switch (alignment) {
        case platform::TextAlignment::natural: horizontal = Qt::AlignLeading; break;
        case platform::TextAlignment::left: horizontal = Qt::AlignLeft; break;
        case platform::TextAlignment::center: horizontal = Qt::AlignHCenter; break;
        case platform::TextAlignment::right: horizontal = Qt::AlignRight; break;
    }
    // For example, center gives AlignHCenter | AlignVCenter.
    return horizontal | Qt::AlignVCenter;
}

}  // namespace lanterra::desktop
