#include "platform/desktop/menus/IconTheme.h"

#include <QFileInfo>
#include <QIcon>

namespace lanterra::desktop {

namespace {

// Full themes with file-type, folder and device icons, in order of choice.
const char* const preferredThemes[] = {"Adwaita", "breeze", "oxygen", "Tango", "gnome"};

bool isInstalled(const QString& theme, const QStringList& searchPaths) {
    for (const QString& path : searchPaths)
        if (QFileInfo::exists(path + QLatin1Char('/') + theme + QStringLiteral("/index.theme"))) return true;
    return false;
}

}  // namespace

QString IconTheme::choose(const QString& reported, const QStringList& searchPaths) {
    if (!reported.isEmpty() && reported != QLatin1String("hicolor")) return reported;
    for (const char* theme : preferredThemes) {
        const QString name = QString::fromLatin1(theme);
        if (isInstalled(name, searchPaths)) return name;
    }
    return reported;
}

void IconTheme::ensureChosen() {
    static const bool chosen = [] {
        // The theme folders are the system's own (/usr/share/icons and the
        // like), never a network share.
        const QString current = QIcon::themeName();
        const QString theme = choose(current, QIcon::themeSearchPaths());
        if (theme != current) QIcon::setThemeName(theme);
        return true;
    }();
    (void)chosen;
}

}  // namespace lanterra::desktop
