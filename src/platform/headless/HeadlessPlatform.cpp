#include "platform/headless/HeadlessPlatform.h"

#include "platform/headless/HeadlessState.h"

namespace lanterra::headless {

using namespace lanterra::platform;

HeadlessPlatform::State::State()
    : clock(std::make_shared<VirtualClock>([tracker = std::weak_ptr<MenuTracker>(menus)] {
          auto menuTracker = tracker.lock();
          return menuTracker && menuTracker->anyOpen();
      })),
      scripts(std::make_shared<ScriptAnswers>(*record)),
      backgroundWork(*clock),
      application(*record, *clock),
      statusBar(*record),
      files(*record),
      workspace(*record, files),
      systemEvents(*clock),
      connectToServer(workspace),
      defaults(*record),
      keychain(*record),
      log(*record),
      accessibility(*record),
      launcher(*record),
      loginItem(*record) {}

HeadlessPlatform::HeadlessPlatform() : state_(std::make_unique<State>()) { platform::install(this); }

HeadlessPlatform::~HeadlessPlatform() {
    // Pending blocks and timers go while this platform is still installed:
    // what they own may call into it as it is destroyed.
    state_->menus->abandon();
    state_->windows.abandon();
    state_->clock->shutdown();
    if (platform::isInstalled() && &platform::current() == this) platform::install(nullptr);
}

// --- Platform ---

Application& HeadlessPlatform::application() { return state_->application; }
MainQueue& HeadlessPlatform::mainQueue() { return *state_->clock; }
BackgroundWork& HeadlessPlatform::backgroundWork() { return state_->backgroundWork; }
RunLoop& HeadlessPlatform::mainRunLoop() { return *state_->clock; }
StatusBar& HeadlessPlatform::systemStatusBar() { return state_->statusBar; }
Workspace& HeadlessPlatform::workspace() { return state_->workspace; }
platform::SystemEvents* HeadlessPlatform::systemEvents() { return &state_->systemEvents; }
platform::ConnectToServerRequests* HeadlessPlatform::connectToServerRequests() { return &state_->connectToServer; }
FileManager& HeadlessPlatform::fileManager() { return state_->files; }
UserDefaults& HeadlessPlatform::standardUserDefaults() { return state_->defaults; }
Keychain& HeadlessPlatform::keychain() { return state_->keychain; }
Bundle& HeadlessPlatform::mainBundle() { return state_->bundle; }
ProcessLog& HeadlessPlatform::processLog() { return state_->log; }
ProcessInfo& HeadlessPlatform::processInfo() { return state_->process; }
ImageLibrary& HeadlessPlatform::imageLibrary() { return state_->images; }
AccessibilityTrust& HeadlessPlatform::accessibilityTrust() { return state_->accessibility; }
WindowServer& HeadlessPlatform::windowServer() { return state_->windows; }
ProcessLauncher& HeadlessPlatform::processLauncher() { return state_->launcher; }

// Like macOS, which has the service from version 13 on.
LoginItemService* HeadlessPlatform::mainAppLoginItem() {
    if (state_->process.operatingSystemVersion().majorVersion < 13) return nullptr;
    return &state_->loginItem;
}

std::shared_ptr<UpdaterController> HeadlessPlatform::makeStandardUpdaterController(bool startingUpdater) {
    std::weak_ptr<EventRecord> record = state_->record;
    auto updater = std::make_shared<HeadlessUpdaterController>(startingUpdater, [record](const Object*) {
        if (auto events = record.lock()) events->record("updater.check", "");
    });
    state_->updaters.push_back(updater);
    state_->record->record("updater.create", startingUpdater ? "startingUpdater=true" : "startingUpdater=false");
    return updater;
}

std::unique_ptr<AppleScript> HeadlessPlatform::makeAppleScript(const std::string& source) {
    return state_->scripts->make(source);
}

// --- the record ---

const std::vector<Event>& HeadlessPlatform::events() const { return state_->record->events(); }
std::vector<std::string> HeadlessPlatform::events(const std::string& kind) const {
    return state_->record->details(kind);
}
std::vector<std::string> HeadlessPlatform::logLines() const { return state_->record->details("log"); }
std::vector<Url> HeadlessPlatform::openedUrls() const { return state_->workspace.openedUrls(); }
std::vector<const Object*> HeadlessPlatform::terminationRequests() const {
    return state_->application.terminationRequests();
}
std::optional<ActivationPolicy> HeadlessPlatform::activationPolicy() const {
    return state_->application.activationPolicy();
}

// --- time and the main queue ---

double HeadlessPlatform::now() const { return state_->clock->now(); }
void HeadlessPlatform::advance(double seconds) { state_->clock->advance(seconds); }
void HeadlessPlatform::drainMainQueue() { state_->clock->drain(); }
size_t HeadlessPlatform::pendingBlockCount() const { return state_->clock->pendingBlockCount(); }
void HeadlessPlatform::setBackgroundWorkHeld(bool held) { state_->backgroundWork.setHeld(held); }
size_t HeadlessPlatform::pendingBackgroundWorkCount() const { return state_->backgroundWork.pendingCount(); }
int HeadlessPlatform::startedBackgroundWorkCount() const { return state_->backgroundWork.startedCount(); }
std::vector<std::string> HeadlessPlatform::startedBackgroundWorkLanes() const {
    return state_->backgroundWork.startedLanes();
}
size_t HeadlessPlatform::queuedBlockCount() const { return state_->clock->queuedBlockCount(); }
size_t HeadlessPlatform::activeTimerCount() const { return state_->clock->activeTimerCount(); }
std::optional<double> HeadlessPlatform::nextDueTime() const { return state_->clock->nextDueTime(); }

// --- the application and the status bar ---

bool HeadlessPlatform::hasRun() const { return state_->application.hasRun(); }
bool HeadlessPlatform::isApplicationActive() const { return state_->application.isActive(); }
void HeadlessPlatform::setStatusItemsHaveButton(bool haveButton) {
    state_->statusBar.setStatusItemsHaveButton(haveButton);
}
std::vector<std::shared_ptr<HeadlessStatusItem>> HeadlessPlatform::statusItems() const {
    return state_->statusBar.statusItems();
}

// --- menus ---

void HeadlessPlatform::click(HeadlessStatusItem& item) {
    if (auto menu = item.menu()) state_->menus->openMenu(*menu);
}
void HeadlessPlatform::openMenu(Menu& menu) { state_->menus->openMenu(menu); }
void HeadlessPlatform::openSubmenu(MenuItem& item) { state_->menus->openSubmenu(item); }
void HeadlessPlatform::prefetchMenu(Menu& menu) {
    if (auto delegate = menu.delegate()) delegate->menuNeedsPrefetch(menu);
}
void HeadlessPlatform::closeMenu(Menu& menu) { state_->menus->closeMenu(menu); }
void HeadlessPlatform::choose(MenuItem& item) { state_->menus->choose(item); }
void HeadlessPlatform::closeAllMenus() { state_->menus->closeAll(); }
bool HeadlessPlatform::isOpen(const Menu& menu) const { return state_->menus->isOpen(menu); }
int HeadlessPlatform::redrawCount(const Menu& menu) const { return state_->menus->redrawCount(menu); }
void HeadlessPlatform::setOptionKeyHeld(bool held) { state_->menus->setOptionKeyHeld(held); }
std::vector<std::shared_ptr<MenuItem>> HeadlessPlatform::visibleItems(const Menu& menu) const {
    return state_->menus->visibleItems(menu);
}

// --- windows ---

std::vector<std::shared_ptr<Window>> HeadlessPlatform::visibleWindows() const {
    return state_->windows.visibleWindows();
}
std::shared_ptr<Window> HeadlessPlatform::keyWindow() const { return state_->windows.keyWindow(); }
std::vector<std::shared_ptr<Window>> HeadlessPlatform::shownWindows() const {
    return state_->windows.shownWindows();
}
int HeadlessPlatform::orderFrontCount(const Window& window) const {
    return state_->windows.orderFrontCount(window);
}
bool HeadlessPlatform::clickButton(Button& button) { return state_->windows.click(button); }
void HeadlessPlatform::setTextHeight(const std::string& text, double height) {
    state_->windows.setTextHeight(text, height);
}
bool HeadlessPlatform::clickCloseControl(Window& window) { return state_->windows.clickCloseControl(window); }
WindowTracker& HeadlessPlatform::windowTracker() { return state_->windows; }

// --- the file system ---

void HeadlessPlatform::addVolume(VolumeSpec volume) { state_->files.addVolume(std::move(volume)); }
void HeadlessPlatform::removeVolume(const std::string& path) {
    const auto removed = state_->files.removeVolume(path);
    // The system tells of a network volume going away, however it went.
    if (removed && removed->isLocal == false)
        state_->systemEvents.unmount(platform::UnmountedVolume{removed->path, removed->urlForRemounting});
}
void HeadlessPlatform::wake() { state_->systemEvents.wake(); }
void HeadlessPlatform::changeNetwork() { state_->systemEvents.changeNetwork(); }
bool HeadlessPlatform::finishMount(const Url& url, platform::MountOutcome outcome, std::optional<Url> folder) {
    if (!folder && outcome == platform::MountOutcome::mounted) {
        if (auto volumes = state_->files.volumesDirectoryPath(); volumes && !url.lastPathComponent().empty())
            folder = Url::fileUrl(*volumes + "/" + url.lastPathComponent(), true);
    }
    return state_->workspace.finishMount(url, outcome, std::move(folder));
}
bool HeadlessPlatform::connectToServer(std::string_view typed) { return state_->connectToServer.connect(typed); }
const std::vector<platform::MountOutcome>& HeadlessPlatform::connectToServerOutcomes() const {
    return state_->connectToServer.outcomes();
}
size_t HeadlessPlatform::mountsInProgress() const { return state_->workspace.mountsInProgress(); }
void HeadlessPlatform::setVolumeListUnavailable(bool unavailable) {
    state_->files.setVolumeListUnavailable(unavailable);
}
void HeadlessPlatform::setVolumesDirectoryPath(std::optional<std::string> path) {
    state_->files.setVolumesDirectoryPath(std::move(path));
}
void HeadlessPlatform::addFile(FileSpec file) { state_->files.addFile(std::move(file)); }
void HeadlessPlatform::addDirectory(const std::string& path) {
    FileSpec directory;
    directory.path = path;
    directory.isDirectory = true;
    state_->files.addFile(std::move(directory));
}
void HeadlessPlatform::setListingError(const std::string& path, Error error) {
    state_->files.setListingError(path, std::move(error));
}
void HeadlessPlatform::useRealDirectory(const std::string& path) { state_->files.useRealDirectory(path); }
int HeadlessPlatform::listingCount(const std::string& path) const { return state_->files.listingCount(path); }

// --- the workspace ---

void HeadlessPlatform::failOpeningUrlsWithPrefix(const std::string& prefix) {
    state_->workspace.failOpeningUrlsWithPrefix(prefix);
}
void HeadlessPlatform::setIconNaturalSize(Size size) { state_->workspace.setIconNaturalSize(size); }
void HeadlessPlatform::failEjecting(const Url& url, Error error) { state_->workspace.failEjecting(url, std::move(error)); }

// --- user defaults and the keychain ---

void HeadlessPlatform::setKeychainFailure(std::optional<std::int32_t> status) { state_->keychain.setFailure(status); }
void HeadlessPlatform::failNextKeychainWrite(std::int32_t status) { state_->keychain.failNextWrite(status); }
size_t HeadlessPlatform::keychainItemCount() const { return state_->keychain.itemCount(); }
void HeadlessPlatform::presetDefault(const std::string& key, Value value) {
    state_->defaults.preset(key, std::move(value));
}
void HeadlessPlatform::presetKeychainItem(const std::string& service, const std::string& account,
                                          std::string data) {
    state_->keychain.preset(service, account, std::move(data));
}
std::optional<std::string> HeadlessPlatform::keychainData(const std::string& service,
                                                          const std::string& account) const {
    return state_->keychain.storedData(service, account);
}

// --- the bundle and the process ---

void HeadlessPlatform::setLocalizedString(const std::string& key, const std::string& text) {
    state_->bundle.setLocalizedString(key, text);
}
void HeadlessPlatform::loadStringTable(const std::string& path) { state_->bundle.loadStringTable(path); }
void HeadlessPlatform::setResourceAvailable(const std::string& name, const std::string& type, bool available) {
    state_->bundle.setResourceAvailable(name, type, available);
}
void HeadlessPlatform::setInfoDictionaryValue(const std::string& key, const std::string& value) {
    state_->bundle.setInfoDictionaryValue(key, value);
}
void HeadlessPlatform::removeInfoDictionaryValue(const std::string& key) {
    state_->bundle.removeInfoDictionaryValue(key);
}
void HeadlessPlatform::setBundlePath(const std::string& path) { state_->bundle.setBundlePath(path); }
void HeadlessPlatform::setProcessIdentifier(int pid) { state_->process.setProcessIdentifier(pid); }
void HeadlessPlatform::setInstanceLockPath(std::optional<std::string> path) {
    state_->process.setInstanceLockPath(std::move(path));
}
void HeadlessPlatform::setEnvironmentValue(const std::string& name, std::optional<std::string> value) {
    state_->process.setEnvironmentValue(name, std::move(value));
}
void HeadlessPlatform::setOperatingSystemVersion(OperatingSystemVersion version) {
    state_->process.setOperatingSystemVersion(version);
}
void HeadlessPlatform::setKnownSymbols(std::optional<std::vector<std::string>> names) {
    state_->images.setKnownSymbols(std::move(names));
}
void HeadlessPlatform::setSymbolConfigurationFails(bool fails) { state_->images.setSymbolConfigurationFails(fails); }
void HeadlessPlatform::setImageFile(const std::string& path, platform::Size size) { state_->images.setImageFile(path, size); }

// --- scripts ---

void HeadlessPlatform::scriptAnswer(const std::string& fragment, ScriptOutcome outcome) {
    state_->scripts->answer(fragment, std::move(outcome));
}
void HeadlessPlatform::refuseScriptSource(const std::string& fragment) { state_->scripts->refuse(fragment); }
std::vector<std::string> HeadlessPlatform::executedScripts() const { return state_->record->details("script"); }

// --- accessibility ---

void HeadlessPlatform::setAccessibilityTrusted(bool trusted) { state_->accessibility.setTrusted(trusted); }
size_t HeadlessPlatform::accessibilityPromptCount() const {
    return state_->record->details("accessibility.prompt").size();
}

// --- child processes ---

void HeadlessPlatform::setLaunchFailure(std::optional<Error> failure) {
    state_->launcher.setLaunchFailure(std::move(failure));
}
void HeadlessPlatform::setLaunchFailureFor(const std::string& executablePath, std::optional<Error> failure) {
    state_->launcher.setLaunchFailureFor(executablePath, std::move(failure));
}
void HeadlessPlatform::setExitStatus(const std::string& executablePath, int status) {
    state_->launcher.setExitStatus(executablePath, status);
}
void HeadlessPlatform::setApplicationOpenerPath(std::string path) {
    state_->launcher.setApplicationOpenerPath(std::move(path));
}
const std::vector<LaunchedProcess>& HeadlessPlatform::launchedProcesses() const {
    return state_->launcher.launches();
}

// --- the login item ---

HeadlessLoginItem& HeadlessPlatform::loginItemService() { return state_->loginItem; }

// --- the updater ---

std::vector<std::shared_ptr<HeadlessUpdaterController>> HeadlessPlatform::updaters() const {
    return state_->updaters;
}

void HeadlessPlatform::setStandardDirectories(platform::SearchPathDirectory directory,
                                              std::vector<std::pair<unsigned, std::string>> paths) {
    state_->files.setStandardDirectories(directory, std::move(paths));
}
void HeadlessPlatform::setWritable(const std::string& path, bool writable) { state_->files.setWritable(path, writable); }
void HeadlessPlatform::failTrashing(std::optional<Error> error) { state_->files.failTrashing(std::move(error)); }
void HeadlessPlatform::setApplicationActive(bool active) { state_->application.setActive(active); }
void HeadlessPlatform::setRunningApplications(std::vector<platform::RunningApplication> running) {
    state_->workspace.setRunningApplications(std::move(running));
}

}  // namespace lanterra::headless
