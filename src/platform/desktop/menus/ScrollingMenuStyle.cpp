#include "platform/desktop/menus/ScrollingMenuStyle.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>

namespace lanterra::desktop {

void ScrollingMenuStyle::apply(QMenu& menu) {
    // One style for every menu, owned by the application so that it outlives
    // them all.
    static QPointer<ScrollingMenuStyle> shared;
    if (!shared) {
        shared = new ScrollingMenuStyle();
        shared->setParent(QCoreApplication::instance());
    }
    menu.setStyle(shared);
}

int ScrollingMenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                  QStyleHintReturn* returnData) const {
    if (hint == SH_Menu_Scrollable) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace lanterra::desktop
