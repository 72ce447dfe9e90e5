#pragma once

// The in-memory platform: no display, no I/O beyond what a test gives it.
// Time is virtual: timers and delayed blocks fire only when a test advances
// the clock; queued blocks run only when a test drains the main queue.
// Everything the program does to the outside is recorded, in order.
//
// It puts the in-memory services together. A test reaches each of them
// through its accessor and plays the user, the system or the world through
// that service's own methods: platform.clock().advance(1),
// platform.menus().choose(item), platform.files().addVolume(...),
// platform.keychain().presetItem(...).
//
// A test creates one HeadlessPlatform; it installs itself as the current
// platform for its lifetime.

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/Event.h"
#include "platform/headless/EventRecord.h"
#include "platform/headless/menus/HeadlessStatusBar.h"
#include "platform/headless/menus/HeadlessStatusItem.h"
#include "platform/headless/menus/MenuTracker.h"
#include "platform/headless/runtime/HeadlessApplication.h"
#include "platform/headless/runtime/VirtualClock.h"
#include "platform/headless/services/HeadlessAccessibilityTrust.h"
#include "platform/headless/services/HeadlessBackgroundWork.h"
#include "platform/headless/services/HeadlessBundle.h"
#include "platform/headless/services/HeadlessConnectToServerRequests.h"
#include "platform/headless/services/HeadlessFileSystem.h"
#include "platform/headless/services/HeadlessImageLibrary.h"
#include "platform/headless/services/HeadlessKeychain.h"
#include "platform/headless/services/HeadlessLoginItem.h"
#include "platform/headless/services/HeadlessProcessInfo.h"
#include "platform/headless/services/HeadlessProcessLog.h"
#include "platform/headless/services/HeadlessProcessLauncher.h"
#include "platform/headless/services/HeadlessScripts.h"
#include "platform/headless/services/HeadlessSystemEvents.h"
#include "platform/headless/services/HeadlessUpdaterController.h"
#include "platform/headless/services/HeadlessUserDefaults.h"
#include "platform/headless/services/HeadlessWorkspace.h"
#include "platform/headless/services/LaunchedProcess.h"
#include "platform/headless/services/VirtualFile.h"
#include "platform/headless/services/VirtualVolume.h"
#include "platform/headless/windows/WindowTracker.h"
#include "platform/runtime/Platform.h"

namespace lanterra::headless {

class HeadlessPlatform final : public platform::Platform {
public:
    HeadlessPlatform();
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    // --- Platform, each service as the in-memory one it is ---
    HeadlessApplication& application() override { return application_; }
    VirtualClock& mainQueue() override { return *clock_; }
    // Work runs, with its completions, as a block of the main queue.
    HeadlessBackgroundWork& backgroundWork() override { return backgroundWork_; }
    VirtualClock& mainRunLoop() override { return *clock_; }
    HeadlessStatusBar& systemStatusBar() override { return statusBar_; }
    HeadlessWorkspace& workspace() override { return workspace_; }
    HeadlessFileSystem& fileManager() override { return files_; }
    HeadlessUserDefaults& standardUserDefaults() override { return defaults_; }
    HeadlessKeychain& keychain() override { return keychain_; }
    HeadlessBundle& mainBundle() override { return bundle_; }
    HeadlessProcessLog& processLog() override { return log_; }
    HeadlessProcessInfo& processInfo() override { return process_; }
    HeadlessImageLibrary& imageLibrary() override { return images_; }
    HeadlessAccessibilityTrust& accessibilityTrust() override { return accessibility_; }
    WindowTracker& windowServer() override { return windows_; }
    HeadlessProcessLauncher& processLauncher() override { return launcher_; }
    // The service on OS version 13 and later (as on macOS); null before.
    HeadlessLoginItem* mainAppLoginItem() override;
    // Tells nothing until a test does (wake(), changeNetwork(), or a
    // network volume removed from files()).
    HeadlessSystemEvents* systemEvents() override { return &systemEvents_; }
    HeadlessConnectToServerRequests* connectToServerRequests() override { return &connectToServer_; }
    // The workspace mounts shares (each mount stays in progress until a test
    // finishes it).
    HeadlessWorkspace* shareMounting() override { return &workspace_; }
    std::shared_ptr<platform::UpdaterController> makeStandardUpdaterController(bool startingUpdater) override;
    std::unique_ptr<platform::AppleScript> makeAppleScript(const std::string& source) override;

    // --- the same services under the names a test uses ---
    // Virtual time, the main queue and the run loop's timers.
    VirtualClock& clock() { return *clock_; }
    // Menus as a user opens, walks and closes them.
    MenuTracker& menus() { return *menus_; }
    // Windows and alerts as a user sees and uses them.
    WindowTracker& windows() { return windows_; }
    // Volumes, the virtual directory tree and standard folders.
    HeadlessFileSystem& files() { return files_; }
    // The answers scripts get, and the scripts run.
    HeadlessScripts& scripts() { return *scripts_; }
    // Its status and scripted errors, whatever the OS version.
    HeadlessLoginItem& loginItemService() { return loginItem_; }

    // --- the same, for reading what happened ---
    const HeadlessApplication& application() const { return application_; }
    const HeadlessBackgroundWork& backgroundWork() const { return backgroundWork_; }
    const HeadlessStatusBar& systemStatusBar() const { return statusBar_; }
    const HeadlessWorkspace& workspace() const { return workspace_; }
    const HeadlessUserDefaults& standardUserDefaults() const { return defaults_; }
    const HeadlessKeychain& keychain() const { return keychain_; }
    const HeadlessBundle& mainBundle() const { return bundle_; }
    const HeadlessProcessLog& processLog() const { return log_; }
    const HeadlessProcessInfo& processInfo() const { return process_; }
    const HeadlessAccessibilityTrust& accessibilityTrust() const { return accessibility_; }
    const HeadlessProcessLauncher& processLauncher() const { return launcher_; }
    const HeadlessConnectToServerRequests* connectToServerRequests() const { return &connectToServer_; }
    const VirtualClock& clock() const { return *clock_; }
    const MenuTracker& menus() const { return *menus_; }
    const WindowTracker& windows() const { return windows_; }
    const HeadlessFileSystem& files() const { return files_; }
    const HeadlessScripts& scripts() const { return *scripts_; }
    const HeadlessLoginItem& loginItemService() const { return loginItem_; }

    // --- the record of what the program did ---
    const EventRecord& record() const { return *record_; }
    // Every updater controller made, in order.
    const std::vector<std::shared_ptr<HeadlessUpdaterController>>& updaters() const { return updaters_; }

private:
    // Shared where objects handed to the program (timers, scripts, updaters,
    // menu redraw handlers) may outlive the platform: they hold weak
    // references and do nothing once it is gone.
    std::shared_ptr<EventRecord> record_ = std::make_shared<EventRecord>();
    std::shared_ptr<MenuTracker> menus_ = std::make_shared<MenuTracker>();
    std::shared_ptr<VirtualClock> clock_;
    std::shared_ptr<HeadlessScripts> scripts_;

    HeadlessBackgroundWork backgroundWork_;
    HeadlessApplication application_;
    HeadlessStatusBar statusBar_;
    HeadlessSystemEvents systemEvents_;
    HeadlessFileSystem files_;
    HeadlessWorkspace workspace_;
    HeadlessConnectToServerRequests connectToServer_;
    HeadlessUserDefaults defaults_;
    HeadlessKeychain keychain_;
    HeadlessBundle bundle_;
    HeadlessProcessLog log_;
    HeadlessProcessInfo process_;
    HeadlessImageLibrary images_;
    HeadlessAccessibilityTrust accessibility_;
    WindowTracker windows_;
    HeadlessProcessLauncher launcher_;
    HeadlessLoginItem loginItem_;
    std::vector<std::shared_ptr<HeadlessUpdaterController>> updaters_;
};

}  // namespace lanterra::headless
