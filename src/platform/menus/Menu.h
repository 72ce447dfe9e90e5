#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/menus/MenuDelegate.h"
#include "platform/menus/MenuItem.h"

namespace lanterra::platform {

// A menu: an ordered list of items and a delegate told about its openings.
// Always owned through a shared_ptr. The implementation that shows a menu
// renders these items and calls the delegate; it may subclass nothing, while
// the program may (a submenu type of its own, for example).
class Menu : public std::enable_shared_from_this<Menu> {
public:
    explicit Menu(std::string title = {}) : title_(std::move(title)) {}
    virtual ~Menu() = default;

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    std::shared_ptr<MenuDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<MenuDelegate>& delegate) { delegate_ = delegate; }

    const std::vector<std::shared_ptr<MenuItem>>& items() const { return items_; }
    int numberOfItems() const { return static_cast<int>(items_.size()); }
    std::shared_ptr<MenuItem> itemAt(int index) const;

    void addItem(std::shared_ptr<MenuItem> item);
    void insertItem(std::shared_ptr<MenuItem> item, int index);
    void removeItemAt(int index);
    void removeAllItems();

    // Asks the implementation showing this menu to redraw it with its
    // current items at once; nothing happens while the menu is not shown.
    void update();

    // Set by the implementation while it shows the menu.
    void setUpdateHandler(std::function<void(Menu&)> handler) { updateHandler_ = std::move(handler); }

private:
    void adopt(MenuItem& item);

    std::string title_;
    std::weak_ptr<MenuDelegate> delegate_;
    std::vector<std::shared_ptr<MenuItem>> items_;
    std::function<void(Menu&)> updateHandler_;
};

}  // namespace lanterra::platform
