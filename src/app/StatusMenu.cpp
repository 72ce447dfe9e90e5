// The status menu: emptied and built again from fresh data before every
// opening, so it always shows the volumes and favourites of that moment.

#include <utility>

#include "app/AppDelegate.h"
#include "app/DirectoryMenu.h"
#include "autoconnect/KeepMounted.h"
#include "platform/text/Text.h"
#include "install/OrvaneRelaunch.h"
#include "servers/ServerStore.h"

namespace lanterra {

namespace {

const std::string kAppDisplayName = "Lanterra";

std::string localized(const std::string& key) { return platform::current().mainBundle().localizedString(key); }

std::shared_ptr<platform::MenuItem> disabledItem(std::string title) {
    auto item = platform::MenuItem::make(std::move(title));
    item->setEnabled(false);
    return item;
}

std::shared_ptr<platform::MenuItem> actionItem(std::string title, platform::Selector action,
                                               const std::shared_ptr<platform::Object>& target,
                                               std::string keyEquivalent = {}) {
    auto item = platform::MenuItem::make(std::move(title), std::move(action), std::move(keyEquivalent));
    item->setTarget(target);
    return item;
}

}  // namespace

void AppDelegate::rebuildMenu(platform::Menu& menu) {
    const auto self = sharedSelf();
    menu.removeAllItems();

    menu.addItem(actionItem("サーバへ接続…", "connectToServer", self, "k"));
    menu.addItem(platform::MenuItem::separatorItem());

    menu.addItem(disabledItem("接続中のサーバ"));
    const std::vector<Volume> volumes = mountedNetworkVolumes();
    if (volumes.empty()) menu.addItem(disabledItem("（なし）"));
    for (const Volume& volume : volumes) {
        auto item = platform::MenuItem::make(volume.name);
        item->setImage(icon(volume.url));
        auto submenu = makeDirectoryMenu(volume.url);
        submenu->volumeURL = volume.url;
        item->setSubmenu(std::move(submenu));
        menu.addItem(std::move(item));

        // Shown in place of the volume while Option is held.
        auto eject = actionItem(volume.name + " を取り出す", "ejectVolume:", self);
        eject->setKeyEquivalentModifierMask(platform::ModifierFlags::option);
        eject->setAlternate(true);
        eject->setRepresentedObject(volume.url);
        menu.addItem(std::move(eject));
    }

    // Favourites whose share is mounted already show up as volumes above.
    const std::vector<ServerEntry> favorites = serversNotMounted(ServerStore::load(), &ServerEntry::favorite, volumes);
    if (!favorites.empty()) {
        menu.addItem(platform::MenuItem::separatorItem());
        menu.addItem(disabledItem("お気に入りサーバー"));
        for (const ServerEntry& server : favorites) {
            auto item = actionItem(favoriteTitle(server), "connectFavorite:", self);
            item->setRepresentedObject(server.address);
            menu.addItem(std::move(item));
        }
    }

    menu.addItem(platform::MenuItem::separatorItem());
    menu.addItem(actionItem(localized("menu.system_access"), "showSystemAccess", self));
    menu.addItem(actionItem("サーバー設定…", "showAutoConnectSettings", self));
    loginItem = actionItem("ログイン時に起動", "toggleLoginItem", self);
    menu.addItem(loginItem);
    updateLoginItemState();

    menu.addItem(platform::MenuItem::separatorItem());
    menu.addItem(actionItem(localized("menu.about"), "showAboutPanel", self));
    menu.addItem(sparkleCheckForUpdatesMenuItem());

    menu.addItem(platform::MenuItem::separatorItem());
    menu.addItem(OrvaneRelaunch::restartMenuItem(kAppDisplayName, self, "restartApp"));
    menu.addItem(OrvaneRelaunch::quitMenuItem(kAppDisplayName, self, "quit", "q"));
}

// A favourite the user is connecting to, or a ticked server on its way
// back, says so; choosing it again joins the mount under way.
std::string AppDelegate::favoriteTitle(const ServerEntry& server) const {
    if (mountsInFlight->isMountingForUser(server.address))
        return platform::formatString(localized("menu.connecting_format"), {server.displayName()});
    if (keepMounted->isWaitingToComeBack(server.address))
        return platform::formatString(localized("menu.reconnecting_format"), {server.displayName()});
    return server.displayName();
}

std::shared_ptr<platform::MenuItem> AppDelegate::sparkleCheckForUpdatesMenuItem() {
    return actionItem(localized("menu.check_for_updates"), platform::UpdaterController::checkForUpdatesAction,
                      updaterController);
}

// Heard before every opening of the status menu and of each directory
// submenu; only the status menu is rebuilt.
void AppDelegate::menuNeedsUpdate(platform::Menu& menu) {
    if (auto* directory = dynamic_cast<DirectoryMenu*>(&menu)) {
        if (!directory->loaded) showWaitingPlaceholder(*directory);
        return;
    }
    rebuildMenu(menu);
}

}  // namespace lanterra
