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
#include <vector>

#include "platform/Platform.h"

namespace lanterra::headless {

using namespace lanterra::platform;

// A mounted volume as the headless file manager reports it.
struct VolumeSpec {
    std::string path;  // mount point, for example "/Volumes/Share"
    std::optional<bool> isLocal = false;
    std::optional<std::string> localizedName;
    std::optional<std::string> name;
    bool hidden = false;
    // When set, reading this volume's resource values fails with it.
    std::optional<Error> readError;
};

// One entry of a virtual directory tree.
struct FileSpec {
    std::string path;  // absolute
    bool isDirectory = false;
    // Overrides of the values the listing reports; by default the localized
    // name and the name are the last path component.
    std::optional<std::string> localizedName;
    std::optional<std::string> name;
    // When set, reading this entry's resource values fails with it.
    std::optional<Error> readError;
};

// One thing the program did to the outside world.
struct Event {
    std::string kind;    // "openURL", "log", "terminate", "defaults.set", "defaults.remove",
                         // "keychain.add", "keychain.update", "keychain.delete", "script",
                         // "statusItem", "activationPolicy", "updater.create",
                         // "updater.check", "listDirectory", "mountedVolumes"
    std::string detail;  // the URL, the log line, the key, the script source, ...
};

class HeadlessStatusItem;
class HeadlessUpdaterController;

class HeadlessPlatform final : public Platform {
public:
    HeadlessPlatform();
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    // --- Platform ---
    Application& application() override;
    MainQueue& mainQueue() override;
    RunLoop& mainRunLoop() override;
    StatusBar& systemStatusBar() override;
    Workspace& workspace() override;
    FileManager& fileManager() override;
    UserDefaults& standardUserDefaults() override;
    Keychain& keychain() override;
    Bundle& mainBundle() override;
    ProcessLog& processLog() override;
    ProcessInfo& processInfo() override;
    ImageLibrary& imageLibrary() override;
    std::shared_ptr<UpdaterController> makeStandardUpdaterController(bool startingUpdater) override;
    std::unique_ptr<AppleScript> makeAppleScript(const std::string& source) override;

    // --- the record of what the program did ---
    const std::vector<Event>& events() const;
    std::vector<std::string> events(const std::string& kind) const;  // details of that kind
    std::vector<std::string> logLines() const;
    std::vector<Url> openedUrls() const;
    // Senders of each termination request, in order (null when none).
    std::vector<const Object*> terminationRequests() const;
    std::optional<ActivationPolicy> activationPolicy() const;

    // --- time and the main queue ---
    double now() const;
    // Moves the virtual clock forward, firing due timers and delayed blocks
    // in time order (each sees the clock at its own due time) and draining
    // the main queue after each.
    void advance(double seconds);
    // Runs queued blocks, including those queued meanwhile, until none is left.
    void drainMainQueue();
    size_t pendingBlockCount() const;
    size_t activeTimerCount() const;

    // --- the application ---
    // What Application::run does here: will-finish, then did-finish
    // launching, then returns (there is no event loop to run).
    bool hasRun() const;

    // --- the status bar ---
    // Whether status items made from now on have a button (default true).
    void setStatusItemsHaveButton(bool haveButton);
    std::vector<std::shared_ptr<HeadlessStatusItem>> statusItems() const;

    // --- menus, as a user would use them ---
    // Clicking a status item opens its menu.
    void click(HeadlessStatusItem& item);
    // Opening a menu: its delegate hears menuNeedsUpdate then menuWillOpen.
    void openMenu(Menu& menu);
    // Opening the submenu of `item` (which must be in an open menu).
    void openSubmenu(MenuItem& item);
    // Closing a menu closes its open submenus first; each delegate hears
    // menuDidClose.
    void closeMenu(Menu& menu);
    // Choosing an item closes every open menu, then sends its action to its
    // target, as the platform does.
    void choose(MenuItem& item);
    bool isOpen(const Menu& menu) const;
    // How often update() was called on `menu` while it was open.
    int redrawCount(const Menu& menu) const;
    // While true, alternates are shown in place of the item before them.
    void setOptionKeyHeld(bool held);
    // The items a user sees in `menu` now: alternates swapped in or left out.
    std::vector<std::shared_ptr<MenuItem>> visibleItems(const Menu& menu) const;

    // --- the file system ---
    void addVolume(VolumeSpec volume);
    void removeVolume(const std::string& path);
    // The file manager gives no answer at all for the volume list.
    void setVolumeListUnavailable(bool unavailable);
    // Adds an entry of a virtual directory tree; parent folders are created.
    void addFile(FileSpec file);
    void addDirectory(const std::string& path);
    // Listing `path` fails with `error`.
    void setListingError(const std::string& path, Error error);
    // Lists a real directory of the machine (a test's temporary directory)
    // for every path under `path`, instead of the virtual tree.
    void useRealDirectory(const std::string& path);
    int listingCount(const std::string& path) const;

    // --- the workspace ---
    // Opening URLs under `prefix` fails from now on.
    void failOpeningUrlsWithPrefix(const std::string& prefix);
    // Icons have this natural size (default 32 x 32).
    void setIconNaturalSize(Size size);

    // --- user defaults and the keychain ---
    // Keychain calls answer `status` from now on (success restores normal work).
    void setKeychainFailure(std::optional<std::int32_t> status);
    // Fails only the next add (or update) with `status`.
    void failNextKeychainWrite(std::int32_t status);
    size_t keychainItemCount() const;

    // --- the bundle and the process ---
    void setLocalizedString(const std::string& key, const std::string& text);
    void setInfoDictionaryValue(const std::string& key, const std::string& value);
    void setBundlePath(const std::string& path);  // default "/Applications/Lanterra.app"
    void setProcessIdentifier(int pid);            // default 812
    void setEnvironmentValue(const std::string& name, std::optional<std::string> value);
    void setOperatingSystemVersion(OperatingSystemVersion version);  // default 14.5.0
    // Symbols the image library knows (default: every name); nothing for others.
    void setKnownSymbols(std::optional<std::vector<std::string>> names);
    void setSymbolConfigurationFails(bool fails);

    // --- scripts ---
    // Answers for scripts whose source contains `fragment` (first match wins);
    // a script with no matching answer succeeds with a null descriptor.
    void scriptAnswer(const std::string& fragment, ScriptOutcome outcome);
    // makeAppleScript gives no script object for sources containing `fragment`.
    void refuseScriptSource(const std::string& fragment);
    std::vector<std::string> executedScripts() const;

    // --- the updater ---
    std::vector<std::shared_ptr<HeadlessUpdaterController>> updaters() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

class HeadlessStatusItem final : public StatusItem {
public:
    explicit HeadlessStatusItem(bool hasButton);
    StatusBarButton* button() override;
    void setMenu(std::shared_ptr<Menu> menu) override;
    std::shared_ptr<Menu> menu() const override;
    bool hasButton() const;
    std::string title() const;
    std::string toolTip() const;

private:
    class Button;
    std::unique_ptr<Button> button_;
    std::shared_ptr<Menu> menu_;
};

class HeadlessUpdaterController final : public UpdaterController {
public:
    explicit HeadlessUpdaterController(bool started, std::function<void(const Object*)> onCheck);
    void checkForUpdates(Object* sender) override;
    bool isStarted() const override;
    // Senders of each check, in order (null when none).
    const std::vector<const Object*>& checks() const;

private:
    bool started_;
    std::function<void(const Object*)> onCheck_;
    std::vector<const Object*> checks_;
};

}  // namespace lanterra::headless
