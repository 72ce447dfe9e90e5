#include "platform/headless/menus/MenuTracker.h"

#include <algorithm>
#include <stdexcept>

namespace lanterra::headless {

namespace {

std::shared_ptr<Menu> sharedMenu(Menu& menu) {
    try {
        return menu.shared_from_this();
    } catch (const std::bad_weak_ptr&) {
        throw std::logic_error("a menu must be owned by a shared_ptr to be shown");
    }
}

}  // namespace

void MenuTracker::show(const std::shared_ptr<Menu>& menu) {
    if (auto delegate = menu->delegate()) delegate->menuNeedsUpdate(*menu);
    if (auto delegate = menu->delegate()) delegate->menuWillOpen(*menu);
    open_.push_back(menu);

    auto& entry = redraws_[menu.get()];
    if (entry.menu.lock() != menu) entry = Redraws{menu, 0};
    std::weak_ptr<MenuTracker> tracker = weak_from_this();
    menu->setUpdateHandler([tracker](Menu& shown) {
        if (auto self = tracker.lock()) self->countRedraw(shown);
    });
}

void MenuTracker::countRedraw(const Menu& menu) {
    if (!isOpen(menu)) return;
    auto it = redraws_.find(&menu);
    if (it != redraws_.end()) ++it->second.count;
}

void MenuTracker::click(platform::StatusItem& item) {
    if (auto menu = item.menu()) openMenu(*menu);
}

void MenuTracker::prefetch(Menu& menu) {
    if (auto delegate = menu.delegate()) delegate->menuNeedsPrefetch(menu);
}

void MenuTracker::openMenu(Menu& menu) {
    if (isOpen(menu)) return;
    auto shared = sharedMenu(menu);
    closeAll();
    show(shared);
}

void MenuTracker::openSubmenu(MenuItem& item) {
    auto parent = item.menu();
    if (!parent || !isOpen(*parent))
        throw std::logic_error("openSubmenu: the item is not in an open menu");
    auto submenu = item.submenu();
    if (!submenu) throw std::logic_error("openSubmenu: the item has no submenu");
    if (isOpen(*submenu)) return;
    const auto parentDepth = static_cast<size_t>(
        std::find(open_.begin(), open_.end(), parent) - open_.begin());
    closeFrom(parentDepth + 1);
    show(submenu);
}

void MenuTracker::closeMenu(Menu& menu) {
    auto it = std::find_if(open_.begin(), open_.end(), [&](const auto& open) { return open.get() == &menu; });
    if (it == open_.end()) return;
    closeFrom(static_cast<size_t>(it - open_.begin()));
}

void MenuTracker::closeAll() { closeFrom(0); }

void MenuTracker::closeFrom(size_t depth) {
    // Deepest first; a delegate may open or close menus while it hears about
    // a closing, so the chain is looked at afresh each time.
    while (open_.size() > depth) {
        auto menu = std::move(open_.back());
        open_.pop_back();
        menu->setUpdateHandler(nullptr);
        if (auto delegate = menu->delegate()) delegate->menuDidClose(*menu);
    }
}

void MenuTracker::choose(MenuItem& item) {
    // A disabled item, a separator or an item that only opens a submenu does
    // nothing when clicked, and the menus stay open.
    if (!item.isEnabled() || item.isSeparatorItem() || item.hasSubmenu()) return;
    // The item stays alive even if closing the menus drops it.
    auto keep = std::static_pointer_cast<MenuItem>(item.shared_from_this());
    closeAll();
    keep->sendAction();
}

bool MenuTracker::isOpen(const Menu& menu) const {
    return std::any_of(open_.begin(), open_.end(), [&](const auto& open) { return open.get() == &menu; });
}

int MenuTracker::redrawCount(const Menu& menu) const {
    auto it = redraws_.find(&menu);
    if (it == redraws_.end() || it->second.menu.lock().get() != &menu) return 0;
    return it->second.count;
}

std::vector<std::shared_ptr<MenuItem>> MenuTracker::visibleItems(const Menu& menu) const {
    const std::uint64_t held = optionKeyHeld_ ? platform::ModifierFlags::option : 0;
    std::vector<std::shared_ptr<MenuItem>> visible;
    // An item and the alternates right after it that share its key
    // equivalent share one place: the first alternate whose modifier mask is
    // exactly the keys held takes it, and otherwise the item keeps it.
    // Alternates never show on their own.
    std::shared_ptr<MenuItem> groupItem;
    bool groupSwapped = false;
    for (const auto& item : menu.items()) {
        if (!item->isAlternate()) {
            visible.push_back(item);
            groupItem = item;
            groupSwapped = false;
            continue;
        }
        if (!groupItem || groupSwapped || held == 0 || item->keyEquivalentModifierMask() != held ||
            item->keyEquivalent() != groupItem->keyEquivalent())
            continue;
        visible.back() = item;
        groupSwapped = true;
    }
    return visible;
}

void MenuTracker::abandon() {
    for (auto& menu : open_) menu->setUpdateHandler(nullptr);
    open_.clear();
}

}  // namespace lanterra::headless
