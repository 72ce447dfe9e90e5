/*
 * Forwards each service request to the in-memory platform unless the matching override pointer is
 * set, in which case that object is answered instead. The overrides are public fields that each
 * accessor reads on every call, so a caller may set or change them at any time after construction.
 * Construction installs this object as the platform and destruction reinstalls the base. The base
 * must therefore outlive it, and nested instances must be destroyed newest first, or the base is
 * reinstalled while a newer one still exists.
 */
#pragma once

// The in-memory platform with some of its services replaced: a test that
// needs a keychain of its own, or a benchmark that measures the real file
// manager while the rest stays scripted. It is the installed platform while
// it exists, and hands that role back to the in-memory platform after.

#include "platform/runtime/Platform.h"
#include "platform/headless/HeadlessPlatform.h"

namespace lanterra::headless {

class OverridingPlatform final : public platform::Platform {
public:
    // install(this) runs in the constructor body, after base_ is bound and every override has its
    // null default, so early calls through the installed platform already reach the base.
    explicit OverridingPlatform(HeadlessPlatform& base) : base_(base) { install(this); }
    ~OverridingPlatform() override { install(&base_); }
    // Copying is deleted: a copy would install itself again and, when destroyed, hand the role
    // back to the base while the original still expects to hold it.
    OverridingPlatform(const OverridingPlatform&) = delete;
    OverridingPlatform& operator=(const OverridingPlatform&) = delete;

    // The services used in place of the in-memory ones; null for none.
    platform::FileManager* fileManagerOverride = nullptr;
    platform::Workspace* workspaceOverride = nullptr;
    // Read only by shareMounting(), which returns a pointer, so leaving this null passes on
    // whatever the base returns.
    platform::ShareMounting* shareMountingOverride = nullptr;
    platform::UserDefaults* userDefaultsOverride = nullptr;
    platform::Keychain* keychainOverride = nullptr;
    platform::MainQueue* mainQueueOverride = nullptr;
    platform::BackgroundWork* backgroundWorkOverride = nullptr;
    platform::WindowServer* windowServerOverride = nullptr;
    platform::LoginItemService* loginItemOverride = nullptr;
    platform::Bundle* bundleOverride = nullptr;
    platform::ImageLibrary* imageLibraryOverride = nullptr;

    platform::FileManager& fileManager() override {
        return fileManagerOverride ? *fileManagerOverride : base_.fileManager();
    }
    platform::Workspace& workspace() override { return workspaceOverride ? *workspaceOverride : base_.workspace(); }
    platform::UserDefaults& standardUserDefaults() override {
        return userDefaultsOverride ? *userDefaultsOverride : base_.standardUserDefaults();
    }
    platform::Keychain& keychain() override { return keychainOverride ? *keychainOverride : base_.keychain(); }
    platform::WindowServer& windowServer() override {
        return windowServerOverride ? *windowServerOverride : base_.windowServer();
    }

    // The application, run loop, status bar, log, process info, accessibility trust, launcher,
    // system events, connect-to-server requests, updaters and scripts have no override field and
    // always come from the base.
    platform::Application& application() override { return base_.application(); }
    platform::MainQueue& mainQueue() override { return mainQueueOverride ? *mainQueueOverride : base_.mainQueue(); }
    platform::BackgroundWork& backgroundWork() override {
        return backgroundWorkOverride ? *backgroundWorkOverride : base_.backgroundWork();
    }
    platform::RunLoop& mainRunLoop() override { return base_.mainRunLoop(); }
    platform::StatusBar& systemStatusBar() override { return base_.systemStatusBar(); }
    platform::Bundle& mainBundle() override { return bundleOverride ? *bundleOverride : base_.mainBundle(); }
    platform::ProcessLog& processLog() override { return base_.processLog(); }
    platform::ProcessInfo& processInfo() override { return base_.processInfo(); }
    platform::ImageLibrary& imageLibrary() override {
        return imageLibraryOverride ? *imageLibraryOverride : base_.imageLibrary();
    }
    platform::AccessibilityTrust& accessibilityTrust() override { return base_.accessibilityTrust(); }
    platform::ProcessLauncher& processLauncher() override { return base_.processLauncher(); }
    // The pointer-returning accessors pass the override pointer itself, and otherwise the base's
    // answer unchanged.
    platform::LoginItemService* mainAppLoginItem() override {
        return loginItemOverride ? loginItemOverride : base_.mainAppLoginItem();
    }
    platform::SystemEvents* systemEvents() override { return base_.systemEvents(); }
    platform::ConnectToServerRequests* connectToServerRequests() override { return base_.connectToServerRequests(); }
    platform::ShareMounting* shareMounting() override {
        return shareMountingOverride ? shareMountingOverride : base_.shareMounting();
    }
    std::shared_ptr<platform::UpdaterController> makeStandardUpdaterController(bool startingUpdater) override {
        return base_.makeStandardUpdaterController(startingUpdater);
    }
    std::unique_ptr<platform::AppleScript> makeAppleScript(const std::string& source) override {
        return base_.makeAppleScript(source);
    }

private:
    // A reference: the base is neither owned nor copied, and the destructor uses it to reinstall
    // the base.
    HeadlessPlatform& base_;
};

}  // namespace lanterra::headless
