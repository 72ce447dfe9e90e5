#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/DirectoryListing.h"
#include "app/MountsInFlight.h"
#include "platform/runtime/Platform.h"
#include "platform/services/ShareMounting.h"
#include "servers/ServerEntry.h"

namespace lanterra {

class AutoConnectSettingsWindowController;
class AutoConnectCountdownWindowController;
class SystemAccessWindowController;
class DirectoryMenu;
class KeepMounted;

// The one object that lives for the whole run: it owns the status item and
// the long-lived controllers, runs the launch sequence, builds every menu the
// utility shows and is the target of their actions.
class AppDelegate final : public platform::Object,
                          public platform::ApplicationDelegate,
                          public platform::MenuDelegate {
public:
    // A mounted network volume as the status menu lists it.
    struct Volume {
        std::string name;
        platform::Url url;  // the mount point, such as file:///Volumes/Share/
    };

    AppDelegate();
    ~AppDelegate() override;
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // --- stored state, in the order it is set up ---
    std::shared_ptr<platform::StatusItem> statusItem;
    // The launch-at-login item of the latest build of the status menu.
    std::shared_ptr<platform::MenuItem> loginItem;
    // The mounts of shares under way, whoever asked for them; shared by
    // everything below that mounts.
    const std::shared_ptr<MountsInFlight> mountsInFlight;
    const std::shared_ptr<AutoConnectSettingsWindowController> settingsController;
    const std::shared_ptr<AutoConnectCountdownWindowController> countdownController;
    const std::shared_ptr<SystemAccessWindowController> systemAccessController;
    const std::shared_ptr<platform::UpdaterController> updaterController;
    // Mounts the servers ticked for auto-connect again once they are gone;
    // listens from the end of launching.
    const std::shared_ptr<KeepMounted> keepMounted;
    // The largest number of entries one directory submenu lists.
    const std::int64_t itemLimit = 300;

    // --- launch ---
    void applicationWillFinishLaunching() override;
    void applicationDidFinishLaunching() override;

    // --- the status menu ---
    void rebuildMenu(platform::Menu& menu);
    std::shared_ptr<platform::MenuItem> sparkleCheckForUpdatesMenuItem();
    // A favourite's title in the status menu: its display name, saying so
    // while it is being connected for the user or mounted again.
    std::string favoriteTitle(const ServerEntry& server) const;

    // --- mounted volumes ---
    std::vector<Volume> mountedNetworkVolumes() const;
    // The servers of `servers` whose `flag` is set and whose share is not
    // mounted at any of `volumes` (by the mounted-server rule), in order.
    static std::vector<ServerEntry> serversNotMounted(std::vector<ServerEntry> servers, bool ServerEntry::*flag,
                                                      const std::vector<Volume>& volumes);
    // The mount points of `volumes`, as the mounted-server rule takes them.
    static std::vector<std::string> volumePaths(const std::vector<Volume>& volumes);
    // Any thread. The URL's trailing slash says whether it names a folder.
    static platform::Image icon(const platform::Url& url);

    // --- directory submenus ---
    std::shared_ptr<DirectoryMenu> makeDirectoryMenu(const platform::Url& directoryURL);
    void showWaitingPlaceholder(DirectoryMenu& menu);
    // In place of the placeholder once the listing has taken a few seconds:
    // one disabled item saying that the share is not responding.
    void showNotResponding(DirectoryMenu& menu);
    void stopStallTimer(DirectoryMenu& menu);
    void scheduleDwellLoad(DirectoryMenu& menu);
    // Has the directory of `menu` read off the main thread; the submenu is
    // filled when the listing arrives, if it still waits for it then (a
    // `prefetched` listing is waited for until it arrives).
    void requestListing(DirectoryMenu& menu, bool prefetched = false);
    // Reads `directory` and chooses the entries to show, at most `limit`,
    // with their icons. Touches the share: runs off the main thread.
    static DirectoryListing listDirectory(const platform::Url& directory, std::int64_t limit);
    // Fills `menu` from `listing`.
    void populate(DirectoryMenu& menu, const DirectoryListing& listing);
    // The lane in which the listings of the volume mounted at `volumeURL`
    // are read, one at a time.
    static std::string listingLane(const platform::Url& volumeURL);

    // --- auto-connect at launch ---
    void showAutoConnectIfNeeded();

    // --- menu actions ---
    // Opens the URL the chosen item carries; nothing when it carries none.
    void openFile(platform::MenuItem* sender);
    // Unmounts the volume whose mount-point URL the chosen item carries,
    // giving up first on the listings of it still on their way (a share that
    // does not answer holds them); a failure is logged (the desktop also
    // tells the user).
    void ejectVolume(platform::MenuItem* sender);
    // Mounts the saved server whose address the chosen item carries, with
    // its user name and keychain password, or joins its mount under way;
    // its folder opens once it has mounted.
    void connectFavorite(platform::MenuItem* sender);
    void quit();
    // Restarts the utility: a new instance opens once this one has ended.
    void restartApp();
    // The About panel; its update button starts the updater's check.
    void showAboutPanel();

    // --- launch at login ---
    // Checks the launch-at-login item when the system reports the utility
    // registered, unchecks it otherwise.
    void updateLoginItemState();
    // Registers the utility as a login item, or unregisters it when it is
    // registered, then shows the state the system reports.
    void toggleLoginItem();

    // --- connecting and the system access window ---
    // Hands over to the Finder's Connect to Server dialog (Command-K with
    // the Finder in front); shows the system access window instead when a
    // permission is missing or the script fails.
    void connectToServer();
    // What the system's Connect to Server dialog connects to, where it hands
    // that to the program: the share at `address` is mounted with the user
    // name and password typed into it, or its mount under way is joined;
    // its folder opens once it has mounted. `completion` tells the dialog
    // how it ended.
    void connectToAddress(const platform::ServerAddress& address, platform::ShareMounting::MountCompletion completion);
    void showSystemAccess();

    // --- saved servers ---
    // Shows the server settings window.
    void showAutoConnectSettings();

    // Handles the menus' actions; answers false for every other action.
    bool performAction(const platform::Selector& action, platform::Object* sender) override;

    // --- menu delegate: the status menu and every directory submenu ---
    void menuNeedsUpdate(platform::Menu& menu) override;
    void menuWillOpen(platform::Menu& menu) override;
    void menuDidClose(platform::Menu& menu) override;
    // A directory submenu that a host will show without a dwell: listed now.
    void menuNeedsPrefetch(platform::Menu& menu) override;

private:
    // Login items kept by System Events, where the system has no login-item
    // service.
    void toggleLegacyLoginItem();
    bool legacyLoginItemEnabled();
    // Tells the user that the login item could not be changed, and why.
    void showLoginItemErrorAlert(const platform::Error& error);

    // Has the system's Connect to Server dialog hand what it connects to to
    // connectToAddress(), where it hands anything to the program.
    void handleConnectToServerRequests();
    std::shared_ptr<AppDelegate> sharedSelf();
    std::weak_ptr<AppDelegate> weakSelf();
};

}  // namespace lanterra
