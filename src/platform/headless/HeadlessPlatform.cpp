/*
 * Builds the in-memory platform's services, wiring each to the shared event record, the virtual
 * clock or a sibling service, and installs the result as the current platform. Members are built
 * in declaration order, so record_ and menus_ exist before the clock's callback captures menus_,
 * and files_ exists before workspace_ and connectToServer_ take it. Teardown abandons menus and
 * windows and shuts the clock down before uninstalling.
 */
#include "platform/headless/HeadlessPlatform.h"

namespace lanterra::headless {

using namespace lanterra::platform;

HeadlessPlatform::HeadlessPlatform()
    : clock_(std::make_shared<VirtualClock>([tracker = std::weak_ptr<MenuTracker>(menus_)] {
          auto menuTracker = tracker.lock();
          return menuTracker && menuTracker->anyOpen();
      })),
      scripts_(std::make_shared<HeadlessScripts>(*record_)),
      backgroundWork_(*clock_),
      application_(*record_, *clock_),
      statusBar_(*record_),
      systemEvents_(*clock_),
      files_(*record_, systemEvents_),
      workspace_(*record_, files_),
      connectToServer_(workspace_),
      defaults_(*record_),
      keychain_(*record_),
      log_(*record_),
      accessibility_(*record_),
      launcher_(*record_),
      loginItem_(*record_) {
    platform::install(this);
}

HeadlessPlatform::~HeadlessPlatform() {
    // Pending blocks and timers go while this platform is still installed:
    // what they own may call into it as it is destroyed.
    menus_->abandon();
    windows_.abandon();
    clock_->shutdown();
    // Uninstalls only while still the installed platform, so a platform installed later is left in
    // place.
    if (platform::isInstalled() && &platform::current() == this) platform::install(nullptr);
}

// Like macOS, which has the service from version 13 on.
HeadlessLoginItem* HeadlessPlatform::mainAppLoginItem() {
    // Below major version 13 there is no login-item service and the caller gets null.
    if (process_.operatingSystemVersion().majorVersion < 13) return nullptr;
    return &loginItem_;
}

std::shared_ptr<UpdaterController> HeadlessPlatform::makeStandardUpdaterController(bool startingUpdater) {
    // Weak, so a check on an updater kept after the platform is gone records nothing.
    std::weak_ptr<EventRecord> record = record_;
    auto updater = std::make_shared<HeadlessUpdaterController>(startingUpdater, [record](const Object*) {
        if (auto events = record.lock()) events->record("updater.check", "");
    });
    updaters_.push_back(updater);
    record_->record("updater.create", startingUpdater ? "startingUpdater=true" : "startingUpdater=false");
    return updater;
}

std::unique_ptr<AppleScript> HeadlessPlatform::makeAppleScript(const std::string& source) {
    return scripts_->make(source);
}

}  // namespace lanterra::headless
