#pragma once

#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace lanterra::desktop {

// A status item's title drawn as a tray icon. Trays show square icons of a
// size they choose, so the title is drawn into square pixmaps of the common
// tray sizes: white letters, as large as fit, on a dark rounded badge, so
// that it reads on light and dark panels alike.
class TitleIcon {
public:
    static QIcon icon(const QString& title);
    // One square pixmap of `side` pixels.
    static QPixmap pixmap(const QString& title, int side);
    // The face the title is drawn in, before it is sized.
    static QFont font();
};

}  // namespace lanterra::desktop
