#include "platform/desktop/tray/DBusMenuTree.h"

#include <utility>

#include "platform/desktop/tray/DBusMenuProperties.h"

namespace lanterra::desktop {

namespace {

// What tells an item apart from its siblings without its id: its kind,
// title and action; the count of earlier siblings alike is added on.
std::string placeOf(const platform::MenuItem& item) {
    if (item.isSeparatorItem()) return "separator";
    std::string place = item.isAlternate() ? "alternate\x1f" : "item\x1f";
    place += item.title();
    place += '\x1f';
    if (item.action()) place += *item.action();
    return place;
}

// The alternate shown in place of items[index] while its modifier keys are
// held, if any: the alternates right after it.
std::shared_ptr<platform::MenuItem> alternateOf(const std::vector<std::shared_ptr<platform::MenuItem>>& items,
                                                std::size_t index) {
    if (index + 1 < items.size() && items[index + 1]->isAlternate() && !items[index]->isAlternate() &&
        !items[index]->isSeparatorItem())
        return items[index + 1];
    return nullptr;
}

}  // namespace

int DBusMenuTree::Ids::idFor(int parent, const std::string& place) {
    auto [found, added] = byPlace_.try_emplace({parent, place}, next_);
    if (added) ++next_;
    return found->second;
}

void DBusMenuTree::Ids::keepOnly(const std::map<int, Node>& used) {
    std::erase_if(byPlace_, [&](const auto& entry) { return !used.contains(entry.second); });
}

DBusMenuTree::DBusMenuTree(const std::shared_ptr<platform::Menu>& model, Ids& ids) {
    Node& root = nodes_[rootId];
    root.id = rootId;
    root.submenu = model;
    root.properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    if (model) addChildren(root, *model, ids, nullptr);
    ids.keepOnly(nodes_);
}

void DBusMenuTree::addChildren(Node& node, const platform::Menu& menu, Ids& ids,
                               const std::shared_ptr<platform::MenuItem>& offeredAlternate) {
    // std::map keeps `node` where it is while nodes are added below it.
    const int id = node.id;
    std::vector<int> children;
    std::map<std::string, int> seen;
    auto add = [&](const std::shared_ptr<platform::MenuItem>& item, const std::shared_ptr<platform::MenuItem>& offered) {
        std::string place = placeOf(*item);
        const int count = seen[place]++;
        place += '\x1f' + std::to_string(count);
        children.push_back(addNode(id, item, place, ids, offered));
    };
    // Hosts cannot swap an alternate in: one not offered in a submenu stays
    // out of sight.
    auto addHidden = [&](const std::shared_ptr<platform::MenuItem>& item) {
        add(item, nullptr);
        nodes_[children.back()].properties.insert(QStringLiteral("visible"), false);
    };

    if (offeredAlternate) {
        add(offeredAlternate, nullptr);
        add(platform::MenuItem::separatorItem(), nullptr);
    }
    const auto items = menu.items();
    for (std::size_t index = 0; index < items.size(); ++index) {
        const auto& item = items[index];
        const auto alternate = alternateOf(items, index);
        if (alternate && item->hasSubmenu()) {
            add(item, alternate);
            ++index;  // offered inside the submenu instead
            continue;
        }
        if (item->isAlternate()) {
            addHidden(item);
            continue;
        }
        add(item, nullptr);
    }
    nodes_[id].children = std::move(children);
}

int DBusMenuTree::addNode(int parent, const std::shared_ptr<platform::MenuItem>& item, const std::string& place,
                          Ids& ids, const std::shared_ptr<platform::MenuItem>& offeredAlternate) {
    const int id = ids.idFor(parent, place);
    Node& node = nodes_[id];
    node.id = id;
    node.parent = parent;
    node.item = item;
    node.submenu = item->submenu();
    node.properties = DBusMenuProperties::of(*item, node.submenu != nullptr);
    if (node.submenu) addChildren(node, *node.submenu, ids, offeredAlternate);
    return id;
}

const DBusMenuTree::Node* DBusMenuTree::find(int id) const {
    auto found = nodes_.find(id);
    return found == nodes_.end() ? nullptr : &found->second;
}

bool DBusMenuTree::isWithin(int id, int ancestor) const {
    while (true) {
        if (id == ancestor) return true;
        const Node* node = find(id);
        if (!node || node->parent < 0) return false;
        id = node->parent;
    }
}

}  // namespace lanterra::desktop
