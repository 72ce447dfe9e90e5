#include "platform/desktop/tray/DBusMenuExporter.h"

#include <algorithm>
#include <utility>

#include <QCoreApplication>
#include <QDBusMessage>
#include <QMetaObject>
#include <QPointer>

#include "platform/desktop/tray/DBusMenuAdaptor.h"

namespace lanterra::desktop {

namespace {

bool isOpenIn(const std::vector<std::weak_ptr<platform::Menu>>& open, const platform::Menu& menu) {
    return std::any_of(open.begin(), open.end(), [&](const auto& weak) { return weak.lock().get() == &menu; });
}

}  // namespace

DBusMenuExporter::DBusMenuExporter(QDBusConnection connection)
    : connection_(std::move(connection)), adaptor_(new DBusMenuAdaptor(*this)) {
    registerDBusMenuTypes();
    tree_ = DBusMenuTree(model_, ids_);
    exported_ = connection_.isConnected() &&
                connection_.registerObject(QString::fromLatin1(objectPath), this, QDBusConnection::ExportAdaptors);
}

DBusMenuExporter::~DBusMenuExporter() {
    // The open menus close with the host's view of them.
    if (topOpen_ || !open_.empty()) closeFrom(DBusMenuTree::rootId);
    if (exported_) connection_.unregisterObject(QString::fromLatin1(objectPath));
}

void DBusMenuExporter::setMenu(std::shared_ptr<platform::Menu> menu) {
    if (menu == model_) return;
    if (topOpen_ || !open_.empty()) closeFrom(DBusMenuTree::rootId);
    model_ = std::move(menu);
    topEverOpened_ = false;
    refresh();
}

// --- reading the tree ---

QVariantMap DBusMenuExporter::filtered(const QVariantMap& properties, const QStringList& names) {
    if (names.isEmpty()) return properties;
    QVariantMap kept;
    for (const QString& name : names) {
        auto found = properties.constFind(name);
        if (found != properties.constEnd()) kept.insert(name, *found);
    }
    return kept;
}

DBusMenuLayoutItem DBusMenuExporter::layoutOf(const DBusMenuTree::Node& node, int depth,
                                              const QStringList& names) const {
    DBusMenuLayoutItem layout;
    layout.id = node.id;
    layout.properties = filtered(node.properties, names);
    if (depth == 0) return layout;
    for (int child : node.children)
        if (const DBusMenuTree::Node* found = tree_.find(child))
            layout.children.append(layoutOf(*found, depth < 0 ? -1 : depth - 1, names));
    return layout;
}

bool DBusMenuExporter::getLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                 DBusMenuLayoutItem& layout) {
    // What the host reads is what the model holds now.
    refresh();
    const DBusMenuTree::Node* node = tree_.find(parentId);
    if (!node) return false;
    layout = layoutOf(*node, recursionDepth, propertyNames);
    return true;
}

DBusMenuItemPropertiesList DBusMenuExporter::getGroupProperties(const QList<int>& ids,
                                                                const QStringList& propertyNames) {
    refresh();
    DBusMenuItemPropertiesList result;
    for (int id : ids)
        if (const DBusMenuTree::Node* node = tree_.find(id))
            result.append({id, filtered(node->properties, propertyNames)});
    return result;
}

bool DBusMenuExporter::getProperty(int id, const QString& name, QVariant& value) const {
    const DBusMenuTree::Node* node = tree_.find(id);
    if (!node || !node->properties.contains(name)) return false;
    value = node->properties.value(name);
    return true;
}

void DBusMenuExporter::replyUnknownId(int id) {
    // The call is the exporter's: Qt hands an adaptor's calls to the
    // object it adapts.
    if (calledFromDBus())
        sendErrorReply(QStringLiteral("com.canonical.dbusmenu.UnknownId"),
                       QStringLiteral("No menu item has the id %1").arg(id));
}

// --- the host's events ---

bool DBusMenuExporter::event(int id, const QString& eventId) { return handleEvent(id, eventId); }

QList<int> DBusMenuExporter::eventGroup(const DBusMenuEventList& events) {
    QList<int> idErrors;
    for (const DBusMenuEvent& event : events)
        if (!handleEvent(event.id, event.eventId)) idErrors.append(event.id);
    return idErrors;
}

bool DBusMenuExporter::aboutToShow(int id) {
    if (!tree_.find(id)) return false;
    opened(id, Opening::aboutToShow);
    return true;
}

void DBusMenuExporter::aboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
    for (int id : ids) {
        if (!tree_.find(id)) {
            idErrors.append(id);
            continue;
        }
        opened(id, Opening::aboutToShowGroup);
    }
}

bool DBusMenuExporter::handleEvent(int id, const QString& eventId) {
    const DBusMenuTree::Node* node = tree_.find(id);
    if (!node) return false;
    if (eventId == QLatin1String("opened")) {
        opened(id, Opening::event);
    } else if (eventId == QLatin1String("closed")) {
        closeFrom(id);
    } else if (eventId == QLatin1String("clicked")) {
        clicked(*node);
    }
    // "hovered" and events of later versions of the protocol mean nothing
    // here.
    return true;
}

void DBusMenuExporter::opened(int id, Opening how) {
    if (id == DBusMenuTree::rootId) {
        if (how == Opening::aboutToShow && !topEverOpened_) {
            // Sent when the icon appears, long before any click: the tree
            // is brought up to date, nothing is opened.
            if (model_)
                if (auto delegate = model_->delegate()) delegate->menuNeedsUpdate(*model_);
            refresh();
            return;
        }
        if (topOpen_) {
            // The same opening told twice; but hosts that never say
            // "closed" tell each new opening with AboutToShowGroup alone.
            if (how != Opening::aboutToShowGroup) return;
            closeFrom(DBusMenuTree::rootId);
        }
        openTop();
        return;
    }
    const DBusMenuTree::Node* node = tree_.find(id);
    if (!node || !node->submenu || isOpenIn(open_, *node->submenu)) return;
    openSubmenu(*node);
}

void DBusMenuExporter::openTop() {
    topOpen_ = true;
    topEverOpened_ = true;
    if (!model_) {
        refresh();
        return;
    }
    // Held: the delegate rebuilds the menu and drops its old items.
    auto model = model_;
    open_.push_back(model);
    if (auto delegate = model->delegate()) delegate->menuNeedsUpdate(*model);
    if (auto delegate = model->delegate()) delegate->menuWillOpen(*model);
    refresh();
    prefetchBelow(*model);
}

void DBusMenuExporter::openSubmenu(const DBusMenuTree::Node& node) {
    auto submenu = node.submenu;
    open_.push_back(submenu);
    // Fetched now: the host shows what the submenu holds as it opens, and
    // will not show it again until it reopens.
    if (auto delegate = submenu->delegate()) delegate->menuNeedsPrefetch(*submenu);
    if (auto delegate = submenu->delegate()) delegate->menuNeedsUpdate(*submenu);
    if (auto delegate = submenu->delegate()) delegate->menuWillOpen(*submenu);
    refresh();
    prefetchBelow(*submenu);
}

void DBusMenuExporter::prefetchBelow(const platform::Menu& menu) {
    // A copy: a delegate may fill a submenu at once, and change nothing
    // above it, but hold the items all the same.
    const auto items = menu.items();
    int prepared = 0;
    for (const auto& item : items) {
        if (prepared == prefetchLimit) break;
        const auto& submenu = item->submenu();
        if (!submenu) continue;
        if (auto delegate = submenu->delegate()) delegate->menuNeedsPrefetch(*submenu);
        ++prepared;
    }
}

void DBusMenuExporter::closeFrom(int id) {
    std::vector<std::shared_ptr<platform::Menu>> closing;
    const DBusMenuTree::Node* node = tree_.find(id);
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
        auto menu = it->lock();
        if (!menu) continue;
        bool within = id == DBusMenuTree::rootId;
        if (!within && node) {
            for (const auto& [nodeId, candidate] : tree_.nodes())
                if (candidate.submenu == menu && tree_.isWithin(nodeId, id)) within = true;
        }
        if (within) closing.push_back(std::move(menu));
    }
    if (id == DBusMenuTree::rootId) {
        open_.clear();
        topOpen_ = false;
    } else {
        std::erase_if(open_, [&](const auto& weak) {
            auto menu = weak.lock();
            return !menu || std::find(closing.begin(), closing.end(), menu) != closing.end();
        });
    }
    for (const auto& menu : closing)
        if (auto delegate = menu->delegate()) delegate->menuDidClose(*menu);
    if (!closing.empty()) refresh();
}

void DBusMenuExporter::clicked(const DBusMenuTree::Node& node) {
    auto item = node.item;
    if (!item || item->isSeparatorItem() || item->hasSubmenu() || !item->isEnabled() || !item->action()) return;
    // As after any choice, the menus close first; the action runs once the
    // host has its answer, so that a window it opens does not hold the
    // host's call.
    closeFrom(DBusMenuTree::rootId);
    QMetaObject::invokeMethod(
        this,
        [this, item] {
            item->sendAction();
            refresh();
        },
        Qt::QueuedConnection);
}

// --- telling the host ---

bool DBusMenuExporter::isSubmenuOfTop(const platform::Menu& menu) const {
    if (!model_) return false;
    const auto& items = model_->items();
    return std::any_of(items.begin(), items.end(), [&](const auto& item) { return item->submenu().get() == &menu; });
}

void DBusMenuExporter::modelUpdated(platform::Menu& menu) {
    refresh();
    // A menu filled while open shows new submenus: prepare them too; and
    // a submenu of the open top menu, so that it opens already complete.
    if (isOpenIn(open_, menu) || (topOpen_ && isSubmenuOfTop(menu))) prefetchBelow(menu);
}

void DBusMenuExporter::watchUpdates() {
    for (const auto& [id, node] : tree_.nodes()) {
        if (!node.submenu) continue;
        node.submenu->setUpdateHandler([guard = QPointer<DBusMenuExporter>(this)](platform::Menu& menu) {
            if (DBusMenuExporter* exporter = guard.data()) exporter->modelUpdated(menu);
        });
    }
}

void DBusMenuExporter::refresh() {
    // The delegate may update a menu while the tree is being read.
    if (refreshing_) return;
    refreshing_ = true;
    DBusMenuTree next(model_, ids_);
    std::vector<int> changedMenus;
    DBusMenuItemPropertiesList updated;
    DBusMenuItemPropertyNamesList removed;
    for (const auto& [id, node] : next.nodes()) {
        const DBusMenuTree::Node* before = tree_.find(id);
        if (!before) continue;
        if (before->children != node.children) changedMenus.push_back(id);
        if (before->properties == node.properties) continue;
        QVariantMap changed;
        for (auto it = node.properties.constBegin(); it != node.properties.constEnd(); ++it)
            if (before->properties.value(it.key()) != it.value()) changed.insert(it.key(), it.value());
        QStringList gone;
        for (auto it = before->properties.constBegin(); it != before->properties.constEnd(); ++it)
            if (!node.properties.contains(it.key())) gone.append(it.key());
        if (!changed.isEmpty()) updated.append({id, changed});
        if (!gone.isEmpty()) removed.append({id, gone});
    }
    tree_ = std::move(next);
    watchUpdates();
    refreshing_ = false;

    // Only the topmost of the menus that changed: a host reads the menus
    // below with it.
    std::vector<int> topmost;
    for (int id : changedMenus) {
        const bool below = std::any_of(changedMenus.begin(), changedMenus.end(),
                                       [&](int other) { return other != id && tree_.isWithin(id, other); });
        if (!below) topmost.push_back(id);
    }
    if (!topmost.empty()) {
        ++revision_;
        for (int id : topmost) emit adaptor_->LayoutUpdated(revision_, id);
    }
    if (!updated.isEmpty() || !removed.isEmpty()) emit adaptor_->ItemsPropertiesUpdated(updated, removed);
}

}  // namespace lanterra::desktop
