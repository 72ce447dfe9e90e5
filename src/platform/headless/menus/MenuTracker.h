#pragma once

// Menus as a user opens, walks and closes them: one chain of open menus at a
// time, the top-level menu first and each open submenu after its parent.

#include <map>
#include <memory>
#include <vector>

#include "platform/menus/Menu.h"
#include "platform/menus/StatusBar.h"

namespace lanterra::headless {

using platform::Menu;
using platform::MenuItem;

class MenuTracker final : public std::enable_shared_from_this<MenuTracker> {
public:
    MenuTracker() = default;
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    // Clicking a status item opens its menu, if it has one.
    void click(platform::StatusItem& item);
    // Opening a menu: its delegate hears menuNeedsUpdate then menuWillOpen.
    // The menu opens on its own: menus open before close first. Opening an
    // open menu does nothing. The menu must be owned by a shared_ptr.
    void openMenu(Menu& menu);
    // Opens the submenu of `item`, whose menu must be open; a sibling's open
    // submenu closes first, as when the pointer moves to another item.
    void openSubmenu(MenuItem& item);
    // What a host that draws menus itself does for a menu that may open
    // soon: its delegate hears menuNeedsPrefetch.
    void prefetch(Menu& menu);
    // Closing a menu closes its open submenus first; each delegate hears
    // menuDidClose.
    void closeMenu(Menu& menu);
    // Closes every open menu, deepest first (the user pressed Escape).
    void closeAll();
    // Choosing an item closes every open menu, then sends its action to its
    // target, as the platform does. A disabled item, a separator or an item
    // with a submenu does nothing and leaves the menus open.
    void choose(MenuItem& item);

    bool isOpen(const Menu& menu) const;
    bool anyOpen() const { return !open_.empty(); }
    // How often update() was called on `menu` while it was open.
    int redrawCount(const Menu& menu) const;

    // While true, alternates are shown in place of the item before them.
    void setOptionKeyHeld(bool held) { optionKeyHeld_ = held; }
    // The items a user sees in `menu` now: alternates swapped in or left out.
    std::vector<std::shared_ptr<MenuItem>> visibleItems(const Menu& menu) const;

    // Forgets the open menus without telling their delegates, for when the
    // platform goes away.
    void abandon();

private:
    void show(const std::shared_ptr<Menu>& menu);
    void closeFrom(size_t depth);
    void countRedraw(const Menu& menu);

    std::vector<std::shared_ptr<Menu>> open_;
    struct Redraws {
        std::weak_ptr<const Menu> menu;
        int count = 0;
    };
    std::map<const Menu*, Redraws> redraws_;
    bool optionKeyHeld_ = false;
};

}  // namespace lanterra::headless
