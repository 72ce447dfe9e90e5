/*
 * Helpers for the application tests: a builder for non-local volumes, one-line renderings of menus
 * for compact assertions, lookup of an item by title, and a fixture that launches the delegate and
 * reaches the status item. DefaultsReadWatcher puts a UserDefaults that reports each read in front
 * of the real one through an overriding platform.
 */
#include "app/AppTestSupport.h"

namespace lanterra::apptest {

headless::VirtualVolume networkVolume(const std::string& path, std::optional<std::string> localizedName) {
    headless::VirtualVolume volume;
    volume.path = path;
    volume.isLocal = false;
    volume.localizedName = std::move(localizedName);
    return volume;
}

std::string describe(const platform::MenuItem& item) {
    if (item.isSeparatorItem()) return "---";
    std::string text = item.title();
    if (item.action()) text += " -> " + *item.action();
    if (!item.keyEquivalent().empty()) text += " key=" + item.keyEquivalent();
    // Option is spelled out and Command alone is left out; any other mask is written as its
    // number.
    if (item.keyEquivalentModifierMask() == platform::ModifierFlags::option) {
        text += " mask=option";
    } else if (item.keyEquivalentModifierMask() != platform::ModifierFlags::command) {
        text += " mask=" + std::to_string(item.keyEquivalentModifierMask());
    }
    if (item.isAlternate()) text += " [alternate]";
    if (!item.isEnabled()) text += " [disabled]";
    if (item.hasSubmenu()) text += " [submenu]";
    return text;
}

std::vector<std::string> describe(const platform::Menu& menu) {
    std::vector<std::string> lines;
    for (const auto& item : menu.items()) lines.push_back(describe(*item));
    return lines;
}

std::vector<std::string> titles(const platform::Menu& menu) {
    std::vector<std::string> result;
    // A separator keeps its place as "---", so positions line up with `describe`.
    for (const auto& item : menu.items()) result.push_back(item->isSeparatorItem() ? "---" : item->title());
    return result;
}

std::shared_ptr<platform::MenuItem> itemTitled(const platform::Menu& menu, const std::string& title) {
    for (const auto& item : menu.items())
        if (!item->isSeparatorItem() && item->title() == title) return item;
    // ADD_FAILURE marks the test failed but lets it go on, and the caller gets null.
    ADD_FAILURE() << "no item titled \"" << title << "\"";
    return nullptr;
}

void LaunchedAppTest::launch() {
    // The delegate is installed before `run`, so it receives the launch calls that `run` makes.
    platform.application().setDelegate(delegate);
    platform.application().run();
}

headless::HeadlessStatusItem& LaunchedAppTest::statusItem() {
    auto items = platform.systemStatusBar().statusItems();
    // Throws instead of using ASSERT_*, because gtest's ASSERT macros only work in functions
    // returning void.
    if (items.size() != 1) throw std::logic_error("expected exactly one status item");
    return *items.front();
}

platform::Menu& LaunchedAppTest::statusMenu() {
    auto menu = statusItem().menu();
    if (!menu) throw std::logic_error("the status item has no menu");
    return *menu;
}

platform::Menu& LaunchedAppTest::openStatusMenu() {
    // Closing everything first means each call starts with no menu open.
    platform.menus().closeAll();
    platform.menus().click(statusItem());
    return statusMenu();
}

DefaultsReadWatcher::DefaultsReadWatcher(headless::HeadlessPlatform& inner,
                                         std::function<void(const std::string& key)> onRead)
    : defaults_(inner.standardUserDefaults(), std::move(onRead)), platform_(inner) {
    // Reads made through `platform_` now go to `defaults_`, which reports the key and then reads
    // the real defaults. `defaults_` is declared before `platform_`, so it is built first.
    platform_.userDefaultsOverride = &defaults_;
}

}  // namespace lanterra::apptest
