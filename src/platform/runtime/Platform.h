#pragma once

#include <memory>
#include <string>

#include "platform/services/AccessibilityTrust.h"
#include "platform/runtime/Application.h"
#include "platform/services/BackgroundWork.h"
#include "platform/services/Bundle.h"
#include "platform/services/ConnectToServerRequests.h"
#include "platform/services/FileManager.h"
#include "platform/services/ImageLibrary.h"
#include "platform/services/Keychain.h"
#include "platform/services/LoginItemService.h"
#include "platform/runtime/MainQueue.h"
#include "platform/services/ProcessInfo.h"
#include "platform/services/ProcessLauncher.h"
#include "platform/services/ProcessLog.h"
#include "platform/runtime/RunLoop.h"
#include "platform/services/ScriptRunner.h"
#include "platform/services/ShareMounting.h"
#include "platform/services/SystemEvents.h"
#include "platform/menus/StatusBar.h"
#include "platform/services/Updater.h"
#include "platform/services/UserDefaults.h"
#include "platform/windows/WindowServer.h"
#include "platform/services/Workspace.h"

namespace lanterra::platform {

// Everything the program asks of the system it runs on. One implementation
// is installed for the life of the process (or of one test).
class Platform {
public:
    virtual ~Platform() = default;

    virtual Application& application() = 0;
    virtual MainQueue& mainQueue() = 0;
    // Where work that may block runs, away from the main thread.
    virtual BackgroundWork& backgroundWork() = 0;
    virtual RunLoop& mainRunLoop() = 0;
    virtual StatusBar& systemStatusBar() = 0;
    virtual Workspace& workspace() = 0;
    virtual FileManager& fileManager() = 0;
    virtual UserDefaults& standardUserDefaults() = 0;
    virtual Keychain& keychain() = 0;
    virtual Bundle& mainBundle() = 0;
    virtual ProcessLog& processLog() = 0;
    virtual ProcessInfo& processInfo() = 0;
    virtual ImageLibrary& imageLibrary() = 0;
    virtual AccessibilityTrust& accessibilityTrust() = 0;
    virtual WindowServer& windowServer() = 0;
    virtual ProcessLauncher& processLauncher() = 0;
    // The main application's login-item service; null on systems that have
    // none, where login items are kept by System Events instead.
    virtual LoginItemService* mainAppLoginItem() = 0;
    // Sleep and wake, network changes and volumes going away; null where
    // the system tells none of them.
    virtual SystemEvents* systemEvents() = 0;
    // The shares the user connects to in the system's Connect to Server
    // dialog; null where the system mounts them without the program.
    virtual ConnectToServerRequests* connectToServerRequests() = 0;
    // Mounting network shares; null where the program cannot ask for one.
    virtual ShareMounting* shareMounting() = 0;

    // The standard updater controller, with no updater or user-driver
    // delegate; started at once when `startingUpdater` is true.
    virtual std::shared_ptr<UpdaterController> makeStandardUpdaterController(bool startingUpdater) = 0;
    // A script object for `source`, or null when none can be made.
    virtual std::unique_ptr<AppleScript> makeAppleScript(const std::string& source) = 0;
};

// The installed platform. Installing replaces the previous one; the caller
// keeps ownership and must uninstall (install nullptr) before destroying it.
Platform& current();
void install(Platform* platform);
bool isInstalled();

}  // namespace lanterra::platform
