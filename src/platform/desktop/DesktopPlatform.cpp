#include "platform/desktop/DesktopPlatform.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QIcon>

#include "platform/desktop/connect/ConnectToServerPresenter.h"
#include "platform/desktop/connect/NetworkServerList.h"
#include "platform/desktop/connect/ServerShareList.h"
#include "platform/desktop/mounts/ShareMounter.h"
#include "platform/desktop/services/system/ApplicationId.h"
#include "platform/desktop/services/system/DesktopAccessibilityTrust.h"
#include "platform/desktop/services/system/DesktopBundle.h"
#include "platform/desktop/mounts/DesktopMounts.h"
#include "platform/desktop/services/events/DesktopSystemEvents.h"
#include "platform/desktop/services/workspace/DesktopWorkspace.h"
#include "platform/desktop/menus/ImageIcons.h"
#include "platform/desktop/services/settings/JsonUserDefaults.h"
#include "platform/desktop/services/files/LinuxFileManager.h"
#include "platform/desktop/services/system/LinuxProcessInfo.h"
#include "platform/desktop/services/system/LinuxProcessLauncher.h"
#include "platform/desktop/services/system/XdgAutostartLoginItem.h"
#include "platform/desktop/services/system/PackageManagerUpdater.h"
#include "platform/desktop/runtime/GuiApplicationStart.h"
#include "platform/desktop/runtime/QtApplication.h"
#include "platform/desktop/runtime/QtMainQueue.h"
#include "platform/desktop/runtime/QtRunLoop.h"
#include "platform/desktop/runtime/QtTranslations.h"
#include "platform/desktop/runtime/SingleInstance.h"
#include "platform/desktop/runtime/WorkerPool.h"
#include "platform/desktop/services/secrets/SecretServiceKeychain.h"
#include "platform/text/Text.h"
#include "platform/desktop/services/system/StderrProcessLog.h"
#include "platform/desktop/runtime/TerminationSignals.h"
#include "platform/desktop/scripts/DesktopScriptRunner.h"
#include "platform/desktop/services/workspace/ThemeImageLibrary.h"
#include "platform/desktop/tray/TrayStatusBar.h"
#include "platform/desktop/windows/DesktopWindowServer.h"

namespace lanterra::desktop {

namespace {

std::unique_ptr<QApplication> makeApplicationIfNeeded(int& argc, char** argv) {
    QApplication::setApplicationName(QStringLiteral("Lanterra"));
    QApplication::setApplicationVersion(QStringLiteral(LANTERRA_VERSION));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Lanterra"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(applicationId));
    if (QCoreApplication::instance()) return nullptr;
    return startGuiApplication(argc, argv);
}

// Desktops without a platform theme of their own leave Qt with the bare
// "hicolor" theme; the common full theme fills its gaps.
void useFallbackIconTheme() {
    if (!QIcon::fallbackThemeName().isEmpty()) return;
    for (const QString& path : QIcon::themeSearchPaths()) {
        if (QDir(path + QStringLiteral("/Adwaita")).exists()) {
            QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
            return;
        }
    }
}

// Puts `password` into the store's item in place of the one it holds, or
// makes the item: the store's status.
std::int32_t replacePassword(platform::Keychain& store, const platform::MountRequest::SecretItem& item,
                             const std::string& password) {
    std::int32_t status = store.update(item.service, item.account, password);
    if (status != platform::KeychainStatus::itemNotFound) return status;
    status = store.add(item.service, item.account, password);
    // Made by someone else between the two calls.
    if (status == platform::KeychainStatus::duplicateItem) status = store.update(item.service, item.account, password);
    return status;
}

}  // namespace

struct DesktopPlatform::Parts {
    Parts(int& argc, char** argv)
        : ownedApplication(makeApplicationIfNeeded(argc, argv)),
          bundle(DesktopBundle::defaultResourcesDirectory(DesktopBundle::processEnvironment()),
                 DesktopBundle::preferredLanguage(DesktopBundle::processEnvironment())),
          userDefaults(JsonUserDefaults::defaultFilePath(), processLog),
          windowServer([this] { return statusBar.screen(); }),
          loginItem(XdgAutostartLoginItem::defaultEntryPath(DesktopBundle::processEnvironment()),
                    launcher.applicationOpenerPath(),
                    XdgAutostartLoginItem::earlierDefaultEntryPath(DesktopBundle::processEnvironment())),
          singleInstance(SingleInstance::defaultDirectory()),
          terminationSignals([this] { application.terminate(nullptr); }) {
        application.setActivationHandler([this] { windowServer.activateFrontWindow(); });
        // Asked to end (quit, restart, a signal): the next instance may start
        // and show its icon at once, even if this process is slow to go.
        application.setTerminationHandler([this] {
            singleInstance.release();
            processInfo.setInstanceLockPath(std::nullopt);
            statusBar.withdrawAll();
        });
        // Command-K typed with the file manager in front opens the desktop's
        // own Connect to Server dialog.
        scripts.setConnectToServerHandler([this] { connectToServer.show(); });
        // Passwords of saved servers are read when a server asks for one,
        // in the background: the Secret Service may wait for an unlock.
        workspace.setSecretLookup([this](const platform::MountRequest::SecretItem& item,
                                         std::function<void(std::optional<std::string>)> found) {
            backgroundWork.run<std::optional<std::string>>(
                "secret\n" + item.service + "\n" + item.account,
                // A store of its own: the look-up may outlive this platform
                // when the utility quits while the Secret Service waits. Off
                // the main thread it may wait as long as a save does, so the
                // user has time to answer the keyring's unlock prompt.
                [item]() -> std::optional<std::string> {
                    SecretServiceKeychain store(SecretServiceKeychain::defaultWriteLimit);
                    auto lookup = store.copyMatching(item.service, item.account);
                    if (lookup.status != platform::KeychainStatus::success || !lookup.data) return std::nullopt;
                    if (!platform::isValidUtf8(*lookup.data)) return std::nullopt;
                    return std::move(lookup.data);
                },
                [found = std::move(found)](const std::optional<std::string>& password) { found(password); });
        });
        // A password the user asked to remember when the server refused the
        // kept one: written in the background too, as the store may wait
        // for the user to unlock it. Each save is work of its own.
        workspace.setSecretSave([this](const platform::MountRequest::SecretItem& item, std::string password,
                                       std::function<void(std::int32_t)> saved) {
            backgroundWork.run<std::int32_t>(
                "secret-save\n" + item.service + "\n" + item.account + "\n" + std::to_string(++secretSaves),
                [item, password = std::move(password)]() {
                    SecretServiceKeychain store(SecretServiceKeychain::defaultLookupLimit,
                                                SecretServiceKeychain::defaultWriteLimit);
                    return replacePassword(store, item, password);
                },
                [saved = std::move(saved)](const std::int32_t& status) { saved(status); });
        });
    }

    // First, so that it is destroyed last: everything below may own Qt objects.
    std::unique_ptr<QApplication> ownedApplication;
    StderrProcessLog processLog;
    LinuxProcessInfo processInfo;
    QtApplication application;
    QtMainQueue mainQueue;
    // Gone before the main queue it hands results to.
    WorkerPool backgroundWork{mainQueue};
    // Passwords saved so far from a password dialog, to tell their work apart.
    std::uint64_t secretSaves = 0;
    QtRunLoop runLoop;
    TrayStatusBar statusBar;
    ThemeImageLibrary imageLibrary;
    DesktopAccessibilityTrust accessibilityTrust;
    DesktopBundle bundle;
    // The desktop windows speak the language of the bundle's string tables.
    QtTranslations translations{bundle.language(), QtTranslations::directoriesFor(bundle.resourcesDirectory())};
    JsonUserDefaults userDefaults;
    SecretServiceKeychain keychain;
    // One view of what is mounted, shared by the file manager and the
    // workspace so both tell a share by the same rule.
    std::shared_ptr<DesktopMounts> mounts = std::make_shared<DesktopMounts>();
    LinuxFileManager fileManager{mounts};
    DesktopWorkspace workspace{mounts};
    // Waking from sleep, the network and volumes going away.
    DesktopSystemEvents systemEvents{mainQueue, mounts};
    DesktopScriptRunner scripts{[this](double seconds, ScriptEnvironment::Action action) {
        mainQueue.asyncAfter(seconds, std::move(action));
    }};
    DesktopWindowServer windowServer;
    LinuxProcessLauncher launcher;
    XdgAutostartLoginItem loginItem;
    SingleInstance singleInstance;
    TerminationSignals terminationSignals;
    // The servers on the network, listed while Connect to Server is shown
    // (declared first: the dialog stops it when it goes).
    NetworkServerList networkServers{[this](std::string_view line) { processLog.log(line); }};
    // Has what it connects to mounted by the program's handler; without
    // one, by the workspace, as the favourites are mounted.
    ConnectToServerPresenter connectToServer{
        userDefaults, [this](const platform::ServerAddress& address, std::function<void()> mounted) {
            workspace.mountShare(address, [mounted = std::move(mounted)](platform::MountOutcome outcome,
                                                                         const std::optional<platform::Url>&) {
                if (mounted && outcome == platform::MountOutcome::mounted) mounted();
            });
        }};
    // Lists the shares of a server typed alone into Connect to Server.
    ShareMounter serverBrowser{[this](std::string_view line) { processLog.log(line); }};
    ServerShareList serverShares{serverBrowser};
};

DesktopPlatform::DesktopPlatform(int& argc, char** argv) : parts_(std::make_unique<Parts>(argc, argv)) {
    parts_->connectToServer.setListShares(
        [shares = &parts_->serverShares](const platform::ServerAddress& server, ServerShareList::Completion done) {
            shares->list(server, std::move(done));
        });
    parts_->connectToServer.setNetworkServers(&parts_->networkServers);
    useFallbackIconTheme();
    if (QApplication::windowIcon().isNull()) {
        platform::Image icon;
        icon.name = "folder-remote";
        icon.size = {64, 64};
        QApplication::setWindowIcon(ImageIcons::icon(icon));
    }
    platform::install(this);
}

DesktopPlatform::~DesktopPlatform() {
    if (platform::isInstalled() && &platform::current() == this) platform::install(nullptr);
}

platform::Application& DesktopPlatform::application() { return parts_->application; }
platform::MainQueue& DesktopPlatform::mainQueue() { return parts_->mainQueue; }
platform::BackgroundWork& DesktopPlatform::backgroundWork() { return parts_->backgroundWork; }
platform::RunLoop& DesktopPlatform::mainRunLoop() { return parts_->runLoop; }
platform::StatusBar& DesktopPlatform::systemStatusBar() { return parts_->statusBar; }
platform::Workspace& DesktopPlatform::workspace() { return parts_->workspace; }
platform::FileManager& DesktopPlatform::fileManager() { return parts_->fileManager; }
platform::UserDefaults& DesktopPlatform::standardUserDefaults() { return parts_->userDefaults; }
platform::Keychain& DesktopPlatform::keychain() { return parts_->keychain; }
platform::Bundle& DesktopPlatform::mainBundle() { return parts_->bundle; }
platform::ProcessLog& DesktopPlatform::processLog() { return parts_->processLog; }
platform::ProcessInfo& DesktopPlatform::processInfo() { return parts_->processInfo; }
platform::ImageLibrary& DesktopPlatform::imageLibrary() { return parts_->imageLibrary; }
platform::AccessibilityTrust& DesktopPlatform::accessibilityTrust() { return parts_->accessibilityTrust; }
platform::WindowServer& DesktopPlatform::windowServer() { return parts_->windowServer; }
platform::ProcessLauncher& DesktopPlatform::processLauncher() { return parts_->launcher; }
platform::LoginItemService* DesktopPlatform::mainAppLoginItem() { return &parts_->loginItem; }
platform::SystemEvents* DesktopPlatform::systemEvents() { return &parts_->systemEvents; }
platform::ConnectToServerRequests* DesktopPlatform::connectToServerRequests() { return &parts_->connectToServer; }
platform::ShareMounting* DesktopPlatform::shareMounting() { return &parts_->workspace; }

std::shared_ptr<platform::UpdaterController> DesktopPlatform::makeStandardUpdaterController(bool startingUpdater) {
    return std::make_shared<PackageManagerUpdater>(
        startingUpdater, LANTERRA_VERSION, installationKindOf(parts_->launcher.applicationOpenerPath()),
        [this](const std::string& key) { return parts_->bundle.localizedString(key); });
}

std::unique_ptr<platform::AppleScript> DesktopPlatform::makeAppleScript(const std::string& source) {
    return parts_->scripts.make(source);
}

bool DesktopPlatform::claimSingleInstance() {
    if (!parts_->singleInstance.claim()) return false;
    if (parts_->singleInstance.holdsLock()) parts_->processInfo.setInstanceLockPath(parts_->singleInstance.lockPath());
    // A later start stands for a user looking for the utility: its menu
    // opens where the pointer is.
    parts_->singleInstance.setActivationHandler([this] { parts_->statusBar.showFirstMenuAt(QCursor::pos()); });
    return true;
}

void DesktopPlatform::setConnectToServerHandler(std::function<void()> handler) {
    parts_->scripts.setConnectToServerHandler(std::move(handler));
}

}  // namespace lanterra::desktop
