/*
 * A Platform that answers every service from a borrowed HeadlessPlatform, except the workspace,
 * file manager and user defaults, each of which comes from its override pointer when that is set.
 * The constructor installs this object as the current platform and the destructor installs the
 * base again, so the mixed services are seen only while it lives.
 */
#pragma once

// A platform for benchmarks: the in-memory platform, with chosen services
// taken from elsewhere (the real desktop file manager, say), so one piece of
// the program can be measured against the real system while the rest stays
// scripted.

#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"

namespace lanterra::bench {

class MixedPlatform final : public platform::Platform {
public:
    // Installing here makes it current from construction on; overrides may still be set
    // afterwards, since each accessor reads its pointer at every call.
    explicit MixedPlatform(headless::HeadlessPlatform& base) : base_(base) { platform::install(this); }
    // base_ is only referenced, so the base must outlive this object for this reinstall to be
    // valid.
    ~MixedPlatform() override { platform::install(&base_); }

    // Null means the base's service; a set pointer is not owned and must stay valid while this
    // platform is installed.
    platform::FileManager* fileManagerOverride = nullptr;
    platform::Workspace* workspaceOverride = nullptr;
    platform::UserDefaults* userDefaultsOverride = nullptr;

    platform::Application& application() override { return base_.application(); }
    platform::MainQueue& mainQueue() override { return base_.mainQueue(); }
    platform::RunLoop& mainRunLoop() override { return base_.mainRunLoop(); }
    platform::StatusBar& systemStatusBar() override { return base_.systemStatusBar(); }
    platform::Workspace& workspace() override {
        return workspaceOverride ? *workspaceOverride : base_.workspace();
    }
    platform::FileManager& fileManager() override {
        return fileManagerOverride ? *fileManagerOverride : base_.fileManager();
    }
    platform::UserDefaults& standardUserDefaults() override {
        return userDefaultsOverride ? *userDefaultsOverride : base_.standardUserDefaults();
    }
    platform::Keychain& keychain() override { return base_.keychain(); }
    platform::Bundle& mainBundle() override { return base_.mainBundle(); }
    platform::ProcessLog& processLog() override { return base_.processLog(); }
    platform::ProcessInfo& processInfo() override { return base_.processInfo(); }
    platform::ImageLibrary& imageLibrary() override { return base_.imageLibrary(); }
    std::shared_ptr<platform::UpdaterController> makeStandardUpdaterController(bool starting) override {
        return base_.makeStandardUpdaterController(starting);
    }
    std::unique_ptr<platform::AppleScript> makeAppleScript(const std::string& source) override {
        return base_.makeAppleScript(source);
    }

private:
    headless::HeadlessPlatform& base_;
};

}  // namespace lanterra::bench
