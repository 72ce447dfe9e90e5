#pragma once

// The in-memory platform with some of its services replaced: a test that
// needs a keychain of its own, or a benchmark that measures the real file
// manager while the rest stays scripted. It is the installed platform while
// it exists, and hands that role back to the in-memory platform after.

#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"

namespace lanterra::headless {

class OverridingPlatform final : public Platform {
public:
    explicit OverridingPlatform(HeadlessPlatform& base) : base_(base) { install(this); }
    ~OverridingPlatform() override { install(&base_); }
    OverridingPlatform(const OverridingPlatform&) = delete;
    OverridingPlatform& operator=(const OverridingPlatform&) = delete;

    // The services used in place of the in-memory ones; null for none.
    FileManager* fileManagerOverride = nullptr;
    Workspace* workspaceOverride = nullptr;
    UserDefaults* userDefaultsOverride = nullptr;
    Keychain* keychainOverride = nullptr;
    MainQueue* mainQueueOverride = nullptr;
    BackgroundWork* backgroundWorkOverride = nullptr;
    WindowServer* windowServerOverride = nullptr;
    LoginItemService* loginItemOverride = nullptr;

    FileManager& fileManager() override {
        return fileManagerOverride ? *fileManagerOverride : base_.fileManager();
    }
    Workspace& workspace() override { return workspaceOverride ? *workspaceOverride : base_.workspace(); }
    UserDefaults& standardUserDefaults() override {
        return userDefaultsOverride ? *userDefaultsOverride : base_.standardUserDefaults();
    }
    Keychain& keychain() override { return keychainOverride ? *keychainOverride : base_.keychain(); }
    WindowServer& windowServer() override {
        return windowServerOverride ? *windowServerOverride : base_.windowServer();
    }

    Application& application() override { return base_.application(); }
    MainQueue& mainQueue() override { return mainQueueOverride ? *mainQueueOverride : base_.mainQueue(); }
    BackgroundWork& backgroundWork() override {
        return backgroundWorkOverride ? *backgroundWorkOverride : base_.backgroundWork();
    }
    RunLoop& mainRunLoop() override { return base_.mainRunLoop(); }
    StatusBar& systemStatusBar() override { return base_.systemStatusBar(); }
    Bundle& mainBundle() override { return base_.mainBundle(); }
    ProcessLog& processLog() override { return base_.processLog(); }
    ProcessInfo& processInfo() override { return base_.processInfo(); }
    ImageLibrary& imageLibrary() override { return base_.imageLibrary(); }
    AccessibilityTrust& accessibilityTrust() override { return base_.accessibilityTrust(); }
    ProcessLauncher& processLauncher() override { return base_.processLauncher(); }
    LoginItemService* mainAppLoginItem() override {
        return loginItemOverride ? loginItemOverride : base_.mainAppLoginItem();
    }
    std::shared_ptr<UpdaterController> makeStandardUpdaterController(bool startingUpdater) override {
        return base_.makeStandardUpdaterController(startingUpdater);
    }
    std::unique_ptr<AppleScript> makeAppleScript(const std::string& source) override {
        return base_.makeAppleScript(source);
    }

private:
    HeadlessPlatform& base_;
};

}  // namespace lanterra::headless
