/*
 * Gathers every service of the in-memory platform into one struct, each concern its own member, so
 * the platform can hand out references to them. The event record, menu tracker, clock and script
 * answers sit behind shared pointers; every other service is a plain member that lives exactly as
 * long as the State.
 */
#pragma once

// What one HeadlessPlatform holds, one part per concern.

#include <memory>
#include <vector>

#include "platform/headless/EventRecord.h"
#include "platform/headless/services/HeadlessAccessibilityTrust.h"
#include "platform/headless/runtime/HeadlessApplication.h"
#include "platform/headless/services/HeadlessBackgroundWork.h"
#include "platform/headless/services/HeadlessBundle.h"
#include "platform/headless/services/HeadlessConnectToServerRequests.h"
#include "platform/headless/services/HeadlessFileSystem.h"
#include "platform/headless/services/HeadlessImageLibrary.h"
#include "platform/headless/services/HeadlessKeychain.h"
#include "platform/headless/services/HeadlessLoginItem.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/services/HeadlessProcess.h"
#include "platform/headless/services/HeadlessProcessLauncher.h"
#include "platform/headless/services/HeadlessScripts.h"
#include "platform/headless/services/HeadlessSystemEvents.h"
#include "platform/headless/services/HeadlessUserDefaults.h"
#include "platform/headless/services/HeadlessWorkspace.h"
#include "platform/headless/menus/MenuTracker.h"
#include "platform/headless/runtime/VirtualClock.h"
#include "platform/headless/windows/WindowTracker.h"

namespace lanterra::headless {

struct HeadlessPlatform::State {
    State();

    // Shared where objects handed to the program (timers, scripts, updaters,
    // menu redraw handlers) may outlive the platform: they hold weak
    // references and do nothing once it is gone.
    std::shared_ptr<EventRecord> record = std::make_shared<EventRecord>();
    std::shared_ptr<MenuTracker> menus = std::make_shared<MenuTracker>();
    // Has no initializer here, unlike record and menus, so it stays null unless the constructor
    // sets it.
    std::shared_ptr<VirtualClock> clock;
    std::shared_ptr<ScriptAnswers> scripts;

    // Members are built in the order declared, so a member constructed from another (the launcher,
    // for example, takes an EventRecord&) can only rely on members declared above it.
    HeadlessBackgroundWork backgroundWork;
    HeadlessApplication application;
    HeadlessStatusBar statusBar;
    HeadlessFileSystem files;
    HeadlessWorkspace workspace;
    HeadlessSystemEvents systemEvents;
    HeadlessConnectToServerRequests connectToServer;
    HeadlessUserDefaults defaults;
    HeadlessKeychain keychain;
    HeadlessBundle bundle;
    HeadlessProcessLog log;
    HeadlessProcessInfo process;
    HeadlessImageLibrary images;
    HeadlessAccessibilityTrust accessibility;
    WindowTracker windows;
    HeadlessProcessLauncher launcher;
    HeadlessLoginItem loginItem;
    // Held by shared pointer, so the program and this list can both keep the same controller
    // alive.
    std::vector<std::shared_ptr<HeadlessUpdaterController>> updaters;
};

}  // namespace lanterra::headless
