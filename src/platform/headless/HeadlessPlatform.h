#pragma once

// The in-memory platform: no display, no I/O beyond what a test gives it.
// Time is virtual: timers and delayed blocks fire only when a test advances
// the clock; queued blocks run only when a test drains the main queue.
// Everything the program does to the outside is recorded, in order.
//
// A test creates one HeadlessPlatform; it installs itself as the current
// platform for its lifetime.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows/Button.h"
#include "platform/runtime/Platform.h"
#include "platform/services/ShareMounting.h"
#include "platform/windows/Window.h"

namespace lanterra::headless {

// A mounted volume as the headless file manager reports it.
struct VolumeSpec {
    std::string path = {};  // mount point, for example "/Volumes/Share"
    std::optional<bool> isLocal = false;
    std::optional<std::string> localizedName = std::nullopt;
    std::optional<std::string> name = std::nullopt;
    bool hidden = false;
    // When set, reading this volume's resource values fails with it.
    std::optional<platform::Error> readError = std::nullopt;
    // The share it was mounted from, when the system reports one (as for a
    // GVfs mount on the desktop); none by default, as on the system the
    // program was designed for.
    std::optional<platform::Url> urlForRemounting = std::nullopt;
};

// One entry of a virtual directory tree.
struct FileSpec {
    std::string path = {};  // absolute
    bool isDirectory = false;
    // Overrides of the values the listing reports; by default the localized
    // name and the name are the last path component.
    std::optional<std::string> localizedName = std::nullopt;
    std::optional<std::string> name = std::nullopt;
    // When set, a listing shows this entry as one whose values could not be
    // read (as reading them failed with this error).
    std::optional<platform::Error> readError = std::nullopt;
    // False to report no value at all for the localized name, or the name.
    bool hasLocalizedName = true;
    bool hasName = true;
};

// One thing the program did to the outside world.
struct Event {
    std::string kind;    // "openURL", "log", "terminate", "defaults.set", "keychain.add",
                         // "keychain.update", "keychain.delete", "script",
                         // "statusItem", "activationPolicy", "updater.create", "eject",
                         // "updater.check", "listDirectory", "mountedVolumes",
                         // "accessibility.prompt", "activate", "launch",
                         // "loginItem.register", "loginItem.unregister"
    std::string detail;  // the URL, the log line, the key, the script source, ...
    // Details by kind: "openURL" and "eject" the URL's text; "log" the line with control
    // characters escaped; "defaults.set" the key; "keychain.*"
    // "service=<service> account=<account>" (never the data); "script" the
    // source; "statusItem" the length ("-1"); "activationPolicy" "regular",
    // "accessory" or "prohibited"; "updater.create" "startingUpdater=true" or
    // "startingUpdater=false"; "listDirectory" the directory's path;
    // "accessibility.prompt" "trusted" or "untrusted", the trust when asked;
    // "activate" "ignoringOtherApps=true" or "=false";
    // "launch" the executable's path (launchedProcesses() has the arguments);
    // "loginItem.*" "ok" or the code of the error it answered;
    // "terminate", "updater.check" and "mountedVolumes" nothing.

    bool operator==(const Event&) const = default;
};

class HeadlessStatusItem;
class HeadlessUpdaterController;
class HeadlessLoginItem;

// One program the program asked to start.
struct LaunchedProcess {
    std::string executablePath;
    std::vector<std::string> arguments;
    bool operator==(const LaunchedProcess&) const = default;
};
class WindowTracker;

class HeadlessPlatform final : public platform::Platform {
public:
    HeadlessPlatform();
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    // --- Platform ---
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
    // The service on OS version 13 and later (as on macOS); null before.
    platform::LoginItemService* mainAppLoginItem() override;
    // Tells nothing until a test does (wake(), changeNetwork(), removeVolume()).
    platform::SystemEvents* systemEvents() override;
    platform::ConnectToServerRequests* connectToServerRequests() override;
    std::shared_ptr<platform::UpdaterController> makeStandardUpdaterController(bool startingUpdater) override;
    std::unique_ptr<platform::AppleScript> makeAppleScript(const std::string& source) override;

    // --- the record of what the program did ---
    const std::vector<Event>& events() const;
    std::vector<std::string> events(const std::string& kind) const;  // details of that kind
    std::vector<std::string> logLines() const;
    // Every URL the program asked to open, including those that failed.
    std::vector<platform::Url> openedUrls() const;
    // Senders of each termination request, in order (null when none).
    std::vector<const platform::Object*> terminationRequests() const;
    std::optional<platform::ActivationPolicy> activationPolicy() const;

    // --- time and the main queue ---
    double now() const;
    // Moves the virtual clock forward, firing due timers and delayed blocks
    // in time order (each sees the clock at its own due time) and draining
    // the main queue after each.
    // Blocks already queued run first, at the current time. Time does not go
    // back: a default-mode timer held up by an open menu fires at the first
    // advance after the menus have closed (advance(0) will do).
    void advance(double seconds);
    // Runs queued blocks, including those queued meanwhile, until none is left.
    void drainMainQueue();
    // Blocks waiting to run: queued ones and delayed ones not yet due.
    size_t pendingBlockCount() const;
    // Only the queued ones.
    size_t queuedBlockCount() const;
    // Timers scheduled and not invalidated.
    size_t activeTimerCount() const;
    // When the next timer or delayed block is due, if any.
    std::optional<double> nextDueTime() const;

    // --- background work ---
    // Work handed to backgroundWork() runs, with its completions, as a block
    // of the main queue. While held it waits, as on a share that does not
    // answer; releasing it queues what waited.
    void setBackgroundWorkHeld(bool held);
    // Work started and not yet finished.
    size_t pendingBackgroundWorkCount() const;
    // How often work was started (joining pending work starts none).
    int startedBackgroundWorkCount() const;
    // The lane each piece of background work was started in, in order.
    std::vector<std::string> startedBackgroundWorkLanes() const;

    // --- the application ---
    // What Application::run does here: will-finish, then did-finish
    // launching, then returns (there is no event loop to run).
    bool hasRun() const;
    // Whether the application is the active one. It starts inactive; the
    // user switching to it (true) or activateIgnoringOtherApps makes it
    // active and queues the became-active observers; switching away (false)
    // makes it inactive.
    bool isApplicationActive() const;
    void setApplicationActive(bool active);

    // --- the status bar ---
    // Whether status items made from now on have a button (default true).
    void setStatusItemsHaveButton(bool haveButton);
    std::vector<std::shared_ptr<HeadlessStatusItem>> statusItems() const;

    // --- menus, as a user would use them ---
    // Clicking a status item opens its menu.
    void click(HeadlessStatusItem& item);
    // Opening a menu: its delegate hears menuNeedsUpdate then menuWillOpen.
    // The menu opens on its own: menus open before close first. Opening an
    // open menu does nothing. The menu must be owned by a shared_ptr.
    void openMenu(platform::Menu& menu);
    // Opening the submenu of `item` (which must be in an open menu).
    void openSubmenu(platform::MenuItem& item);
    // What a host that draws menus itself does for a menu that may open
    // soon: its delegate hears menuNeedsPrefetch.
    void prefetchMenu(platform::Menu& menu);
    // Closing a menu closes its open submenus first; each delegate hears
    // menuDidClose.
    void closeMenu(platform::Menu& menu);
    // Choosing an item closes every open menu, then sends its action to its
    // target, as the platform does.
    // A disabled item, a separator or an item with a submenu does nothing
    // and leaves the menus open.
    void choose(platform::MenuItem& item);
    // Closes every open menu, deepest first (the user pressed Escape).
    void closeAllMenus();
    bool isOpen(const platform::Menu& menu) const;
    // How often update() was called on `menu` while it was open.
    int redrawCount(const platform::Menu& menu) const;
    // While true, alternates are shown in place of the item before them.
    void setOptionKeyHeld(bool held);
    // The items a user sees in `menu` now: alternates swapped in or left out.
    std::vector<std::shared_ptr<platform::MenuItem>> visibleItems(const platform::Menu& menu) const;

    // --- windows, as a user sees and uses them ---
    // What a window shows is its model (title, views, frames, texts).
    // The windows on screen, the front one first.
    std::vector<std::shared_ptr<platform::Window>> visibleWindows() const;
    // The window that has the keyboard, if any.
    std::shared_ptr<platform::Window> keyWindow() const;
    // Every window ever shown that still exists, in the order first shown.
    std::vector<std::shared_ptr<platform::Window>> shownWindows() const;
    // How often `window` was brought to the front.
    int orderFrontCount(const platform::Window& window) const;
    // Clicks `button`. Only a shown, enabled button in a window on screen
    // can be clicked; false when the click could not happen.
    bool clickButton(platform::Button& button);
    // The height the window server measures for a text (by default a
    // simple model: each character half the font size wide, CJK characters
    // the full size, lines 1.2 times the font size high); a test sets the
    // exact height of one text with setTextHeight.
    void setTextHeight(const std::string& text, double height);
    // Clicks the close control of `window`'s title bar; false when it is
    // not on screen or has none.
    bool clickCloseControl(platform::Window& window);
    // Everything else a user does with windows and alerts: rows of tables,
    // typing, scripted answers to modal alerts.
    WindowTracker& windowTracker();

    // --- the file system ---
    void addVolume(VolumeSpec volume);
    // Removing a network volume tells the system events' observers, as the
    // system tells of every unmount.
    void removeVolume(const std::string& path);
    // The file manager gives no answer at all for the volume list.
    void setVolumeListUnavailable(bool unavailable);
    // Where shares are mounted (default "/Volumes"); nothing for a system
    // that mounts them wherever the user chooses.
    void setVolumesDirectoryPath(std::optional<std::string> path);
    // Adds an entry of a virtual directory tree; parent folders are created.
    void addFile(FileSpec file);
    void addDirectory(const std::string& path);
    // Listing `path` fails with `error`.
    void setListingError(const std::string& path, platform::Error error);
    // Lists a real directory of the machine (a test's temporary directory)
    // for every path under `path`, instead of the virtual tree.
    void useRealDirectory(const std::string& path);
    // How often the program listed `path` (with or without a final "/").
    int listingCount(const std::string& path) const;

    // --- standard folders, and the installed application ---
    // The standard `directory`: (domain, path) pairs, most specific first.
    // Default: "/Applications" (local), "/Users/user/Downloads" (user).
    void setStandardDirectories(platform::SearchPathDirectory directory,
                                std::vector<std::pair<unsigned, std::string>> paths);
    // Everything is writable unless made read-only here.
    void setWritable(const std::string& path, bool writable);
    void failTrashing(std::optional<platform::Error> error);
    void setRunningApplications(std::vector<platform::RunningApplication> running);

    // --- the workspace ---
    // Opening URLs under `prefix` fails from now on.
    void failOpeningUrlsWithPrefix(const std::string& prefix);
    // Icons have this natural size (default 32 x 32).
    void setIconNaturalSize(platform::Size size);
    // Ends the oldest mount of `url` still in progress with `outcome` (its
    // completion runs from the main queue); false when none is in progress.
    // A share that mounted is told to be in `folder`, by default where the
    // system mounts shares: the volumes directory and the URL's last path
    // component ("/Volumes/Share/"). Mounting changes no volume: a test adds
    // the one that mounted.
    bool finishMount(const platform::Url& url, platform::MountOutcome outcome,
                     std::optional<platform::Url> folder = std::nullopt);
    size_t mountsInProgress() const;
    // The user types `typed` into the system's Connect to Server dialog and
    // clicks Connect; false when it is no address.
    bool connectToServer(std::string_view typed);
    // How each of those connects ended, as the dialog heard it.
    const std::vector<platform::MountOutcome>& connectToServerOutcomes() const;
    // Ejecting the volume at `url` fails with `error` from now on.
    void failEjecting(const platform::Url& url, platform::Error error);

    // --- user defaults and the keychain ---
    // Keychain calls answer `status` from now on (success restores normal work).
    void setKeychainFailure(std::optional<std::int32_t> status);
    // Fails only the next add (or update) with `status`.
    void failNextKeychainWrite(std::int32_t status);
    size_t keychainItemCount() const;
    // A value or an item that was there before the program started; not
    // recorded as a write of the program.
    void presetDefault(const std::string& key, platform::Value value);
    void presetKeychainItem(const std::string& service, const std::string& account, std::string data);
    std::optional<std::string> keychainData(const std::string& service, const std::string& account) const;

    // --- sleep and network ---
    // The machine wakes from sleep; its network comes back or changes.
    void wake();
    void changeNetwork();

    // --- the bundle and the process ---
    // The string table starts empty: every key shows as itself until a test
    // sets its text or loads a strings file (texts set one by one win).
    void setLocalizedString(const std::string& key, const std::string& text);
    void loadStringTable(const std::string& path);
    // The bundle has the resource "AppsLogo.png" unless told otherwise.
    void setResourceAvailable(const std::string& name, const std::string& type, bool available);
    void setInfoDictionaryValue(const std::string& key, const std::string& value);
    void removeInfoDictionaryValue(const std::string& key);
    void setBundlePath(const std::string& path);  // default "/Applications/Lanterra.app"
    void setProcessIdentifier(int pid);            // default 812
    void setEnvironmentValue(const std::string& name, std::optional<std::string> value);
    void setOperatingSystemVersion(platform::OperatingSystemVersion version);  // default 14.5.0
    void setInstanceLockPath(std::optional<std::string> path);                // default none
    // Symbols the image library knows (default: every name); nothing for others.
    void setKnownSymbols(std::optional<std::vector<std::string>> names);
    void setSymbolConfigurationFails(bool fails);
    // A picture file the image library can read at `path`, `size` points big.
    void setImageFile(const std::string& path, platform::Size size);

    // --- scripts ---
    // Answers for scripts whose source contains `fragment` (first match wins);
    // a script with no matching answer succeeds with a null descriptor.
    // Answering a fragment again replaces its answer (a permission granted
    // later, say).
    void scriptAnswer(const std::string& fragment, platform::ScriptOutcome outcome);
    // makeAppleScript gives no script object for sources containing `fragment`.
    void refuseScriptSource(const std::string& fragment);
    std::vector<std::string> executedScripts() const;

    // --- accessibility ---
    // Whether the process is trusted to use the accessibility interface
    // (default true). Prompt requests do not change it; a test does.
    void setAccessibilityTrusted(bool trusted);
    // How many times the program asked with the prompt option.
    size_t accessibilityPromptCount() const;

    // --- child processes (recorded, never started) ---
    // Every launch fails with `failure` from now on; nothing for success.
    void setLaunchFailure(std::optional<platform::Error> failure);
    // Only launches of `executablePath` fail (nothing: they succeed again).
    void setLaunchFailureFor(const std::string& executablePath, std::optional<platform::Error> failure);
    // The exit status children of `executablePath` end with (default 0);
    // in memory they end as soon as they start.
    void setExitStatus(const std::string& executablePath, int status);
    // The program that reopens an application (default "/usr/bin/open").
    void setApplicationOpenerPath(std::string path);
    const std::vector<LaunchedProcess>& launchedProcesses() const;

    // --- the login item ---
    // Its status and scripted errors, whatever the OS version.
    HeadlessLoginItem& loginItemService();

    // --- the updater ---
    std::vector<std::shared_ptr<HeadlessUpdaterController>> updaters() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

class HeadlessStatusItem final : public platform::StatusItem {
public:
    explicit HeadlessStatusItem(bool hasButton);
    HeadlessStatusItem(bool hasButton, double length);
    ~HeadlessStatusItem() override;
    HeadlessStatusItem(const HeadlessStatusItem&) = delete;
    HeadlessStatusItem& operator=(const HeadlessStatusItem&) = delete;
    platform::StatusBarButton* button() override;
    void setMenu(std::shared_ptr<platform::Menu> menu) override;
    std::shared_ptr<platform::Menu> menu() const override;
    bool hasButton() const;
    std::string title() const;
    std::string toolTip() const;
    double length() const;

private:
    class Button;
    std::unique_ptr<Button> button_;
    std::shared_ptr<platform::Menu> menu_;
    double length_;
};

class HeadlessUpdaterController final : public platform::UpdaterController {
public:
    explicit HeadlessUpdaterController(bool started, std::function<void(const platform::Object*)> onCheck);
    void checkForUpdates(platform::Object* sender) override;
    bool isStarted() const override;
    // Senders of each check, in order (null when none).
    const std::vector<const platform::Object*>& checks() const;

private:
    bool started_;
    std::function<void(const platform::Object*)> onCheck_;
    std::vector<const platform::Object*> checks_;
};

}  // namespace lanterra::headless
