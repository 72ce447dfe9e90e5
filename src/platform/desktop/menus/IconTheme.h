#pragma once

#include <QString>
#include <QStringList>

namespace lanterra::desktop {

// The desktop's icon theme. Where the desktop names none, Qt falls back to
// "hicolor", which holds almost no file-type or folder icons; a full theme
// installed on the machine is used instead.
class IconTheme {
public:
    // Makes sure a full theme is in use; looked at once per process.
    static void ensureChosen();
    // The theme to use, given the one Qt reports and the folders themes are
    // installed in: the reported one when it is a real theme, else the
    // first installed of the preferred full themes, else the reported one.
    static QString choose(const QString& reported, const QStringList& searchPaths);
};

}  // namespace lanterra::desktop
