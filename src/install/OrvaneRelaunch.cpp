#include "install/OrvaneRelaunch.h"

#include <utility>

#include "install/ShellQuoting.h"
#include "platform/runtime/Platform.h"
#include "platform/text/Text.h"

namespace lanterra::OrvaneRelaunch {

namespace {

constexpr double kSymbolPointSize = 13;

// The key's text in the main string table, or the key itself.
std::string localized(const std::string& key) { return platform::current().mainBundle().localizedString(key); }

std::shared_ptr<platform::MenuItem> makeItem(const std::string& formatKey, const std::string& appDisplayName,
                                             const std::shared_ptr<platform::Object>& target,
                                             const platform::Selector& action, const std::string& keyEquivalent) {
    auto item = platform::MenuItem::make(platform::formatString(localized(formatKey), {appDisplayName}), action,
                                         keyEquivalent);
    item->setTarget(target);
    return item;
}

// Gives `item` the system symbol `symbolName` at the menu's text size, as a
// template so it takes the menu's colours. Without such a symbol the item
// keeps its title alone.
void decorate(platform::MenuItem& item, const std::string& symbolName) {
    auto& images = platform::current().imageLibrary();
    auto symbol = images.systemSymbolImage(symbolName, item.title());
    if (!symbol) return;
    auto configured = images.withSymbolConfiguration(*symbol, kSymbolPointSize, platform::SymbolWeight::regular);
    platform::Image image = configured ? std::move(*configured) : std::move(*symbol);
    image.isTemplate = true;
    item.setImage(std::move(image));
}

}  // namespace

std::string relaunchCommandLine(int processIdentifier, const std::string& openerPath, const std::string& bundlePath,
                                const std::optional<std::string>& instanceLockPath) {
    const std::string reopen = shellCommandWord(openerPath) + " " + shellSingleQuote(bundlePath);
    if (instanceLockPath) {
        // flock gives up after the bound; the new instance then starts all
        // the same and gives way itself if the old one still runs.
        return "(/usr/bin/flock -w " + std::to_string(lockWaitSeconds) + " " + shellSingleQuote(*instanceLockPath) +
               " /bin/true; " + reopen + ") &";
    }
    return "(while /bin/kill -0 " + std::to_string(processIdentifier) + " 2>/dev/null; do /bin/sleep 0.1; done; " +
           reopen + ") &";
}

void relaunchCurrentApp() {
    auto& platform = platform::current();
    const std::string line = relaunchCommandLine(
        platform.processInfo().processIdentifier(), platform.processLauncher().applicationOpenerPath(),
        platform.mainBundle().bundleUrl().path(), platform.processInfo().instanceLockPath());
    // Without a shell nothing reopens the application; it ends all the same.
    (void)platform.processLauncher().launch("/bin/sh", {"-c", line});
    platform.application().terminate(nullptr);
}

std::shared_ptr<platform::MenuItem> restartMenuItem(const std::string& appDisplayName,
                                                    const std::shared_ptr<platform::Object>& target,
                                                    const platform::Selector& action) {
    auto item = makeItem("menu.restart_format", appDisplayName, target, action, "");
    decorate(*item, "arrow.clockwise.circle");
    return item;
}

std::shared_ptr<platform::MenuItem> quitMenuItem(const std::string& appDisplayName,
                                                 const std::shared_ptr<platform::Object>& target,
                                                 const platform::Selector& action, const std::string& keyEquivalent,
                                                 std::optional<std::string> symbolName) {
    auto item = makeItem("menu.quit_format", appDisplayName, target, action, keyEquivalent);
    if (symbolName) decorate(*item, *symbolName);
    return item;
}

}  // namespace lanterra::OrvaneRelaunch
