#pragma once

#include <QProxyStyle>

class QMenu;

namespace lanterra::desktop {

// The application's style, except that a menu taller than the screen
// scrolls in one column (arrows at its ends, the wheel, the selection
// keeps in view) instead of spreading into side-by-side columns that run
// off the screen.
class ScrollingMenuStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Gives `menu` the scrolling style. QMenu decides whether it scrolls
    // from its style, so this is done before the menu first shows.
    static void apply(QMenu& menu);

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

private:
    ScrollingMenuStyle() = default;
};

}  // namespace lanterra::desktop
