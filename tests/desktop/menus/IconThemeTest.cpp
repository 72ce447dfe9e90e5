/*
 * Checks which icon theme IconTheme::choose settles on, given the reported theme and the theme
 * folders in the search paths. Only folders that hold an index.theme count as installed.
 */
#include "platform/desktop/menus/IconTheme.h"

#include <gtest/gtest.h>

#include "support/TemporaryDirectory.h"

namespace lanterra::desktop {
namespace {

TEST(IconThemeTest, AFullInstalledThemeStandsInForNoneOrHicolor) {
    testsupport::TemporaryDirectory system;
    testsupport::TemporaryDirectory user;
    system.makeDirectory("hicolor");
    system.write("hicolor/index.theme", "[Icon Theme]\nName=hicolor\n");
    system.makeDirectory("breeze");
    system.write("breeze/index.theme", "[Icon Theme]\nName=breeze\n");
    user.makeDirectory("Adwaita");
    user.write("Adwaita/index.theme", "[Icon Theme]\nName=Adwaita\n");
    // A folder without an index is not a theme.
    system.makeDirectory("oxygen");
    const QStringList both{QString::fromStdString(system.path()), QString::fromStdString(user.path())};
    const QStringList systemOnly{QString::fromStdString(system.path())};

    struct Case {
        const char* name;
        QString reported;
        QStringList paths;
        QString chosen;
    };
    // A theme other than hicolor or empty is kept even when uninstalled. Adwaita, found only in
    // the user path, wins over breeze, which is listed first in the system path. Without the user
    // path, breeze is next. With no paths, hicolor stays.
    const Case cases[] = {
        {"the desktop's own theme stays", "Papirus", both, "Papirus"},
        {"hicolor gives way", "hicolor", both, "Adwaita"},
        {"none gives way", "", both, "Adwaita"},
        {"the next preferred when the first is missing", "hicolor", systemOnly, "breeze"},
        {"nothing better installed", "hicolor", {}, "hicolor"},
    };
    for (const auto& c : cases) EXPECT_EQ(IconTheme::choose(c.reported, c.paths), c.chosen) << c.name;
}

}  // namespace
}  // namespace lanterra::desktop
