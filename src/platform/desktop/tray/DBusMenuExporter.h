#pragma once

#include <memory>
#include <set>

#include <QDBusConnection>
#include <QDBusContext>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "platform/desktop/tray/DBusMenuTree.h"
#include "platform/desktop/tray/DBusMenuTypes.h"
#include "platform/menus/Menu.h"

namespace lanterra::desktop {

class DBusMenuAdaptor;

// Exports a model menu as com.canonical.dbusmenu, for tray hosts that draw
// the menu of a StatusNotifier item themselves (the only way a menu sits
// next to its icon on Wayland). The model stays the one source: the host
// reads the tree mapped from it (DBusMenuTree), and the host's events are
// the model's delegate callbacks.
//
// - The top menu is rebuilt at every opening: its delegate hears
//   menuNeedsUpdate then menuWillOpen. Hosts say "opened" with an event or
//   with AboutToShowGroup (some never say "closed", so each
//   AboutToShowGroup of the top menu is a new opening); a lone
//   AboutToShow of the top menu before it was ever opened (sent when the
//   icon appears) only refreshes the tree.
// - Hosts cannot refresh a submenu that is already open, so submenus are
//   prepared one level ahead: when a menu opens, or changes while open, its
//   delegate hears menuNeedsPrefetch for the submenus it shows, nearest
//   first and at most prefetchLimit of them. A submenu that opens hears
//   menuNeedsPrefetch itself, then menuNeedsUpdate and menuWillOpen.
// - Below the top menu, two levels are prepared: a submenu of the open top
//   menu that changes (its listing arrived) has its own submenus prepared
//   too. Some hosts rebuild every submenu they show at each LayoutUpdated,
//   closing it (GNOME's AppIndicator), and some never say that a submenu
//   opened (MATE's panel): with both levels there before the user opens a
//   top-level submenu, opening it announces nothing, and the host shows the
//   folders inside it filled.
// - "closed" is menuDidClose, for the menu and the open submenus below it.
// - "clicked" closes the open menus and then sends the item's action, from
//   the event loop, after the host has had its answer.
// - Whenever the model changes (Menu::update, an opening, an action), the
//   tree is mapped again and compared with what the host read: a changed
//   list of children is a LayoutUpdated of the topmost menu that changed,
//   with a new revision; changed properties are an ItemsPropertiesUpdated.
class DBusMenuExporter final : public QObject, protected QDBusContext {
    Q_OBJECT

public:
    static constexpr const char* interfaceName = "com.canonical.dbusmenu";
    static constexpr const char* objectPath = "/MenuBar";
    // Submenus prepared ahead when a menu opens.
    static constexpr int prefetchLimit = 24;

    // Puts the object on `connection` at objectPath; isExported() says
    // whether the bus took it.
    explicit DBusMenuExporter(QDBusConnection connection);
    ~DBusMenuExporter() override;
    DBusMenuExporter(const DBusMenuExporter&) = delete;
    DBusMenuExporter& operator=(const DBusMenuExporter&) = delete;

    bool isExported() const { return exported_; }
    // The menu to export; none exports a top menu without items.
    void setMenu(std::shared_ptr<platform::Menu> menu);
    const std::shared_ptr<platform::Menu>& menu() const { return model_; }
    unsigned revision() const { return revision_; }
    // Whether a host has the top menu open.
    bool isOpen() const { return topOpen_; }

    // --- the interface, called by the adaptor; false, or the ids in
    // `idErrors`, where an id names no item ---
    bool getLayout(int parentId, int recursionDepth, const QStringList& propertyNames, DBusMenuLayoutItem& layout);
    DBusMenuItemPropertiesList getGroupProperties(const QList<int>& ids, const QStringList& propertyNames);
    bool getProperty(int id, const QString& name, QVariant& value) const;
    bool event(int id, const QString& eventId);
    QList<int> eventGroup(const DBusMenuEventList& events);
    bool aboutToShow(int id);
    void aboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);
    // Answers the call being handled with com.canonical.dbusmenu.UnknownId.
    void replyUnknownId(int id);

private:
    enum class Opening { event, aboutToShow, aboutToShowGroup };

    // Handles one event; false when the id names no item.
    bool handleEvent(int id, const QString& eventId);
    void opened(int id, Opening how);
    void openTop();
    void openSubmenu(const DBusMenuTree::Node& node);
    // Closes the open menus at and below `id`, deepest first.
    void closeFrom(int id);
    void clicked(const DBusMenuTree::Node& node);
    void prefetchBelow(const platform::Menu& menu);
    // Whether `menu` is the submenu of an item of the top menu.
    bool isSubmenuOfTop(const platform::Menu& menu) const;
    // Maps the model again and tells the host what changed.
    void refresh();
    void modelUpdated(platform::Menu& menu);
    void watchUpdates();
    DBusMenuLayoutItem layoutOf(const DBusMenuTree::Node& node, int depth, const QStringList& names) const;
    static QVariantMap filtered(const QVariantMap& properties, const QStringList& names);

    QDBusConnection connection_;
    DBusMenuAdaptor* adaptor_;
    bool exported_ = false;
    std::shared_ptr<platform::Menu> model_;
    DBusMenuTree::Ids ids_;
    DBusMenuTree tree_;
    unsigned revision_ = 1;
    bool topOpen_ = false;
    bool topEverOpened_ = false;
    // The open menus, the top menu included, in the order they opened.
    std::vector<std::weak_ptr<platform::Menu>> open_;
    bool refreshing_ = false;
};

}  // namespace lanterra::desktop
