/*
 * Builds menus from shared items: factories make items, a Menu keeps them in order and gives each
 * a weak link back to itself, and sendAction delivers an item's selector to its weakly held
 * target. Adding or inserting an item sets that link, removing clears it, and update passes the
 * menu to whatever handler is set.
 */
#include "platform/menus/Menu.h"

namespace lanterra::platform {

MenuItem::MenuItem(std::string title, std::optional<Selector> action, std::string keyEquivalent)
    : title_(std::move(title)), action_(std::move(action)), keyEquivalent_(std::move(keyEquivalent)) {}

std::shared_ptr<MenuItem> MenuItem::make(std::string title, std::optional<Selector> action,
                                         std::string keyEquivalent) {
    return std::make_shared<MenuItem>(std::move(title), std::move(action), std::move(keyEquivalent));
}

std::shared_ptr<MenuItem> MenuItem::separatorItem() {
    auto item = std::make_shared<MenuItem>();
    // Separators start disabled, with an empty title and no action.
    item->separator_ = true;
    item->enabled_ = false;
    return item;
}

bool MenuItem::sendAction() {
    if (!action_) return false;
    // The target is held weakly, so a target already destroyed yields false instead of a call.
    auto receiver = target_.lock();
    if (!receiver) return false;
    // Keep the item alive while the action runs: the action may rebuild the
    // menu that holds it.
    auto self = std::static_pointer_cast<MenuItem>(shared_from_this());
    return receiver->performAction(*action_, self.get());
}

std::shared_ptr<MenuItem> Menu::itemAt(int index) const {
    if (index < 0 || index >= numberOfItems()) return nullptr;
    return items_[static_cast<size_t>(index)];
}

void Menu::adopt(MenuItem& item) {
    item.menu_ = weak_from_this();
}

void Menu::addItem(std::shared_ptr<MenuItem> item) {
    adopt(*item);
    items_.push_back(std::move(item));
}

void Menu::insertItem(std::shared_ptr<MenuItem> item, int index) {
    // Out-of-range indices append: with 3 items, an index of -1 or 7 becomes 3.
    if (index < 0 || index > numberOfItems()) index = numberOfItems();
    adopt(*item);
    items_.insert(items_.begin() + index, std::move(item));
}

void Menu::removeItemAt(int index) {
    if (index < 0 || index >= numberOfItems()) return;
    // Clearing the link before erasing means menu() on a removed item that is still held elsewhere
    // answers null.
    items_[static_cast<size_t>(index)]->menu_.reset();
    items_.erase(items_.begin() + index);
}

void Menu::removeAllItems() {
    for (auto& item : items_) item->menu_.reset();
    items_.clear();
}

void Menu::update() {
    // A copy: the handler may replace or clear itself while it runs.
    auto handler = updateHandler_;
    if (handler) handler(*this);
}

}  // namespace lanterra::platform
