#include "app/AppDelegate.h"

#include "app/DirectoryMenu.h"
#include "app/MountedSharesNotSaved.h"
#include "autoconnect/AutoConnectCountdownWindowController.h"
#include "autoconnect/KeepMounted.h"
#include "install/MoveToApplicationsFolder.h"
#include "install/OrvaneRelaunch.h"
#include "permissions/SystemAccessWindowController.h"
#include "servers/AutoConnectSettingsWindowController.h"

namespace lanterra {

namespace {
const std::string kStatusTitle = "\u2318K";
// After the file manager's name ("Finder" where it is the Finder).
const std::string kStatusToolTipSuffix = " のサーバへ接続 / 接続中のサーバを展開";
}  // namespace

// The controllers and the updater exist from the start and live as long as
// the delegate; the updater begins its own schedule right here.
AppDelegate::AppDelegate()
    : mountsInFlight(std::make_shared<MountsInFlight>()),
      settingsController(std::make_shared<AutoConnectSettingsWindowController>(
          [this](const std::vector<ServerEntry>& saved) {
              return mountedSharesNotSaved(saved, volumePaths(mountedNetworkVolumes()));
          })),
      countdownController(std::make_shared<AutoConnectCountdownWindowController>(mountsInFlight)),
      systemAccessController(std::make_shared<SystemAccessWindowController>()),
      updaterController(platform::current().makeStandardUpdaterController(true)),
      // The delegate owns it and outlives it.
      keepMounted(std::make_shared<KeepMounted>([this] { return mountedNetworkVolumes(); }, mountsInFlight)) {}

AppDelegate::~AppDelegate() = default;

std::shared_ptr<AppDelegate> AppDelegate::sharedSelf() {
    return std::static_pointer_cast<AppDelegate>(shared_from_this());
}

std::weak_ptr<AppDelegate> AppDelegate::weakSelf() { return sharedSelf(); }

void AppDelegate::applicationWillFinishLaunching() {
    // Runs before anything is shown: the check may move the bundle, relaunch
    // or end the process; when it returns, launching goes on.
    MoveToApplicationsFolder::moveIfNecessary(false, true, {});
}

void AppDelegate::applicationDidFinishLaunching() {
    auto& platform = platform::current();

    statusItem = platform.systemStatusBar().statusItemWithLength(platform::variableStatusItemLength);
    if (auto* button = statusItem->button()) {
        button->setTitle(kStatusTitle);
        button->setToolTip(platform::current().workspace().fileManagerName() + kStatusToolTipSuffix);
    }

    auto menu = std::make_shared<platform::Menu>();
    menu->setDelegate(sharedSelf());
    statusItem->setMenu(menu);
    // Filled now so the menu is complete before the first click; every
    // opening rebuilds it again.
    rebuildMenu(*menu);
    keepMounted->start();
    handleConnectToServerRequests();

    // After launching has returned: first the permission check (which may
    // open its window), then the auto-connect decision. Neither runs once
    // the delegate is gone.
    platform.mainQueue().async([weak = weakSelf()] {
        if (auto self = weak.lock()) self->systemAccessController->showIfNeededAtLaunch();
        if (auto self = weak.lock()) self->showAutoConnectIfNeeded();
    });
}

void AppDelegate::quit() { platform::current().application().terminate(nullptr); }

void AppDelegate::restartApp() { OrvaneRelaunch::relaunchCurrentApp(); }

void AppDelegate::showAutoConnectSettings() { settingsController->showWindow(); }

bool AppDelegate::performAction(const platform::Selector& action, platform::Object* sender) {
    if (action == "quit") {
        quit();
        return true;
    }
    if (action == "restartApp") {
        restartApp();
        return true;
    }
    if (action == "showAboutPanel") {
        showAboutPanel();
        return true;
    }
    if (action == "toggleLoginItem") {
        toggleLoginItem();
        return true;
    }
    if (action == "showAutoConnectSettings") {
        showAutoConnectSettings();
        return true;
    }
    if (action == "connectToServer") {
        connectToServer();
        return true;
    }
    if (action == "showSystemAccess") {
        showSystemAccess();
        return true;
    }
    if (action == "openFile:") {
        openFile(dynamic_cast<platform::MenuItem*>(sender));
        return true;
    }
    if (action == "ejectVolume:") {
        ejectVolume(dynamic_cast<platform::MenuItem*>(sender));
        return true;
    }
    if (action == "connectFavorite:") {
        connectFavorite(dynamic_cast<platform::MenuItem*>(sender));
        return true;
    }
    return false;
}

}  // namespace lanterra
