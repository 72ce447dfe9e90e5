#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QVariantMap>

#include "platform/menus/Menu.h"

namespace lanterra::desktop {

// A model menu as a host that draws it reads it: every item that can be
// shown, from the top menu down through the submenus, each with an id and
// its com.canonical.dbusmenu properties.
//
// Such hosts cannot show alternate items (they have no modifier keys while
// the menu is open): an alternate whose primary item opens a submenu is
// offered at the top of that submenu, followed by a separator; any other
// alternate is there but not visible.
//
// Ids stay the same for the same item across rebuilds of the model (the
// same title and action at the same place under the same parent), so that
// rebuilding an unchanged menu changes nothing for the host; an id is never
// given to another item.
class DBusMenuTree {
public:
    static constexpr int rootId = 0;

    struct Node {
        int id = rootId;
        int parent = -1;
        QVariantMap properties;
        std::vector<int> children;
        // The item the node shows; none for the top menu.
        std::shared_ptr<platform::MenuItem> item;
        // The menu the node opens: the model itself for the top menu.
        std::shared_ptr<platform::Menu> submenu;
    };

    // The ids given out so far, by the place of the item they name.
    class Ids {
    public:
        int idFor(int parent, const std::string& place);
        // Forgets the places not in `used`; their ids are not given again.
        void keepOnly(const std::map<int, Node>& used);

    private:
        std::map<std::pair<int, std::string>, int> byPlace_;
        int next_ = rootId + 1;
    };

    DBusMenuTree() = default;
    // The tree of `model` (none: a top menu without items).
    DBusMenuTree(const std::shared_ptr<platform::Menu>& model, Ids& ids);

    const Node* find(int id) const;
    const std::map<int, Node>& nodes() const { return nodes_; }
    // Whether `id` is `ancestor` or lies below it.
    bool isWithin(int id, int ancestor) const;

private:
    void addChildren(Node& node, const platform::Menu& menu, Ids& ids,
                     const std::shared_ptr<platform::MenuItem>& offeredAlternate);
    int addNode(int parent, const std::shared_ptr<platform::MenuItem>& item, const std::string& place, Ids& ids,
                const std::shared_ptr<platform::MenuItem>& offeredAlternate = nullptr);

    std::map<int, Node> nodes_;
};

}  // namespace lanterra::desktop
