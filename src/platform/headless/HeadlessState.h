#pragma once

// What one HeadlessPlatform holds, one part per concern.

#include <memory>
#include <vector>

#include "platform/headless/EventRecord.h"
#include "platform/headless/HeadlessAccessibilityTrust.h"
#include "platform/headless/HeadlessApplication.h"
#include "platform/headless/HeadlessBackgroundWork.h"
#include "platform/headless/HeadlessBundle.h"
#include "platform/headless/HeadlessFileSystem.h"
#include "platform/headless/HeadlessImageLibrary.h"
#include "platform/headless/HeadlessKeychain.h"
#include "platform/headless/HeadlessLoginItem.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessProcess.h"
#include "platform/headless/HeadlessProcessLauncher.h"
#include "platform/headless/HeadlessScripts.h"
#include "platform/headless/HeadlessUserDefaults.h"
#include "platform/headless/HeadlessWorkspace.h"
#include "platform/headless/MenuTracker.h"
#include "platform/headless/VirtualClock.h"
#include "platform/headless/WindowTracker.h"

namespace lanterra::headless {

struct HeadlessPlatform::State {
    State();

    // Shared where objects handed to the program (timers, scripts, updaters,
    // menu redraw handlers) may outlive the platform: they hold weak
    // references and do nothing once it is gone.
    std::shared_ptr<EventRecord> record = std::make_shared<EventRecord>();
    std::shared_ptr<MenuTracker> menus = std::make_shared<MenuTracker>();
    std::shared_ptr<VirtualClock> clock;
    std::shared_ptr<ScriptAnswers> scripts;

    HeadlessBackgroundWork backgroundWork;
    HeadlessApplication application;
    HeadlessStatusBar statusBar;
    HeadlessFileSystem files;
    HeadlessWorkspace workspace;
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
    std::vector<std::shared_ptr<HeadlessUpdaterController>> updaters;
};

}  // namespace lanterra::headless
