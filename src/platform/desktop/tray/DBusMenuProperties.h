#pragma once

#include <cstdint>
#include <string>

#include <QString>
#include <QVariantMap>

#include "platform/desktop/tray/DBusMenuTypes.h"
#include "platform/menus/MenuItem.h"

namespace lanterra::desktop {

// A model menu item as a host that draws the menu itself reads it: the
// com.canonical.dbusmenu properties of the item. Properties at their
// protocol default are left out, except "label" and "enabled", which every
// item that is not a separator carries.
class DBusMenuProperties {
public:
    // The properties of `item`; `opensSubmenu` when the host shows children
    // below it.
    static QVariantMap of(const platform::MenuItem& item, bool opensSubmenu);
    // `title` as hosts show it verbatim: an underscore would mark a mnemonic
    // and is doubled; a tab shows as a space and every other invisible or
    // direction-changing character as U+FFFD, as in the program's own menus.
    static QString label(const std::string& title);
    // The key equivalent `key` with `modifierMask` as a host's shortcut:
    // one combination, its modifiers first, then the key ("k", "Return").
    // Empty for no key.
    static DBusMenuShortcut shortcut(const std::string& key, std::uint64_t modifierMask);
    // Adds "icon-name" when the icon theme has the image under one of its
    // names (the host draws it from its own theme, at its own scale), or
    // else "icon-data", the image drawn as PNG.
    static void addIcon(QVariantMap& properties, const platform::Image& image);
};

}  // namespace lanterra::desktop
