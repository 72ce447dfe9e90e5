#pragma once

// The platform on a Linux desktop: Qt 6 Widgets for the tray item, menus and
// windows, the Linux services for everything else. Nothing of Qt shows in
// this header, so the program's entry point stays free of it.

#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Platform.h"

namespace lanterra::desktop {

class DesktopPlatform final : public platform::Platform {
public:
    // Creates the Qt application object from the command line (or uses the
    // one that already exists) and installs this platform as the current one.
    DesktopPlatform(int& argc, char** argv);
    // Uninstalls the platform (when it is still the current one) and, when
    // it created it, destroys the Qt application object last.
    ~DesktopPlatform() override;
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    platform::Application& application() override;
    platform::MainQueue& mainQueue() override;
    platform::BackgroundWork& backgroundWork() override;
    platform::RunLoop& mainRunLoop() override;
    platform::StatusBar& systemStatusBar() override;
    platform::Workspace& workspace() override;
    platform::FileManager& fileManager() override;
    platform::UserDefaults& standardUserDefaults() override;
    platform::Keychain& keychain() override;
    platform::Bundle& mainBundle() override;
    platform::ProcessLog& processLog() override;
    platform::ProcessInfo& processInfo() override;
    platform::ImageLibrary& imageLibrary() override;
    platform::AccessibilityTrust& accessibilityTrust() override;
    platform::WindowServer& windowServer() override;
    platform::ProcessLauncher& processLauncher() override;
    // The XDG autostart entry: every freedesktop.org desktop has it.
    platform::LoginItemService* mainAppLoginItem() override;
    platform::SystemEvents* systemEvents() override;
    // The desktop's own Connect to Server dialog (ConnectToServerPresenter).
    platform::ConnectToServerRequests* connectToServerRequests() override;
    // The workspace's: GIO mounts, with the password from the secret store.
    platform::ShareMounting* shareMounting() override;
    std::shared_ptr<platform::UpdaterController> makeStandardUpdaterController(bool startingUpdater) override;
    // A script for the desktop's own small interpreter (DesktopScriptRunner).
    std::unique_ptr<platform::AppleScript> makeAppleScript(const std::string& source) override;

    // Makes this process the one instance of the user's session. False when
    // another runs already: it has been told (it opens its menu) and this
    // process should end.
    bool claimSingleInstance();

    // Registered by whoever builds the Connect to Server dialog: a script
    // that types Command-K with the Finder in front calls it (on the main
    // thread, while the script runs; it must not block).
    void setConnectToServerHandler(std::function<void()> handler);

    struct Parts;

private:
    std::unique_ptr<Parts> parts_;
};

}  // namespace lanterra::desktop
