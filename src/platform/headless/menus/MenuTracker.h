#pragma once

// Menus as a user opens, walks and closes them: one chain of open menus at a
// time, the top-level menu first and each open submenu after its parent.

#include <map>
#include <memory>
#include <vector>

#include "platform/menus/Menu.h"

namespace lanterra::headless {

using platform::Menu;
using platform::MenuItem;

class MenuTracker final : public std::enable_shared_from_this<MenuTracker> {
public:
    MenuTracker() = default;
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    // Opens `menu` on its own, closing whatever menus were open.
    void openMenu(Menu& menu);
    // Opens the submenu of `item`, whose menu must be open; a sibling's open
    // submenu closes first, as when the pointer moves to another item.
    void openSubmenu(MenuItem& item);
    void closeMenu(Menu& menu);
    void closeAll();
    void choose(MenuItem& item);

    bool isOpen(const Menu& menu) const;
    bool anyOpen() const { return !open_.empty(); }
    int redrawCount(const Menu& menu) const;

    void setOptionKeyHeld(bool held) { optionKeyHeld_ = held; }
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
