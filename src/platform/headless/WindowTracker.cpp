/*
 * Keeps two views of windows. visible_ holds strong references to the on-screen windows, front
 * first, while shown_ keeps a weak, per-window history with bring-to-front counts. The key window
 * is held weakly, so it reads as none once that window dies. Clicks check the on-screen list
 * first, so a window that was ordered out or abandoned ignores them.
 */
#include "platform/headless/WindowTracker.h"

#include <algorithm>

namespace lanterra::headless {

void WindowTracker::orderFront(const std::shared_ptr<Window>& window, bool makeKey) {
    if (!window) return;
    // A window not yet on screen is first appended at the back, so the rotate below moves it to
    // the front either way: with A, B, C on screen and C brought forward, the list becomes C, A,
    // B.
    auto found = std::find(visible_.begin(), visible_.end(), window);
    if (found == visible_.end()) found = visible_.insert(visible_.end(), window);
    // Moved to the front, the others keeping their order behind it.
    std::rotate(visible_.begin(), found, found + 1);
    if (makeKey) key_ = window;

    // Matching needs both the address and a live weak reference, because a new window may be
    // allocated at a dead window's address and must start a fresh entry with count 0.
    auto known = std::find_if(shown_.begin(), shown_.end(), [&](const Shown& entry) {
        return entry.address == window.get() && entry.window.lock() == window;
    });
    if (known == shown_.end()) {
        shown_.push_back(Shown{window, window.get(), 0});
        known = shown_.end() - 1;
    }
    ++known->orderFrontCount;
}

void WindowTracker::orderOut(Window& window) {
    // The key window is cleared even when the window is not in the visible list.
    if (key_.lock().get() == &window) key_.reset();
    // Kept alive until it is out of the list: the list may hold the last
    // reference, and the caller is the window itself.
    auto found = std::find_if(visible_.begin(), visible_.end(),
                              [&](const std::shared_ptr<Window>& shown) { return shown.get() == &window; });
    if (found == visible_.end()) return;
    // keep holds the window past the erase, so it is destroyed at the end of this function at the
    // earliest, never inside erase itself.
    auto keep = *found;
    visible_.erase(found);
}

bool WindowTracker::isKeyWindow(const Window& window) const { return key_.lock().get() == &window; }

std::vector<std::shared_ptr<Window>> WindowTracker::shownWindows() const {
    std::vector<std::shared_ptr<Window>> windows;
    for (const auto& entry : shown_)
        if (auto window = entry.window.lock()) windows.push_back(std::move(window));
    return windows;
}

int WindowTracker::orderFrontCount(const Window& window) const {
    for (const auto& entry : shown_)
        if (entry.address == &window && !entry.window.expired()) return entry.orderFrontCount;
    return 0;
}

bool WindowTracker::isOnScreen(const Window& window) const {
    return std::any_of(visible_.begin(), visible_.end(),
                       [&](const std::shared_ptr<Window>& shown) { return shown.get() == &window; });
}

bool WindowTracker::click(Button& button) {
    auto window = button.window();
    if (!window || !isOnScreen(*window) || !button.isEnabled()) return false;
    if (button.isHidden()) return false;
    // Walks every ancestor view up to the root; any hidden ancestor hides the button as well.
    for (auto view = button.superview(); view; view = view->superview())
        if (view->isHidden()) return false;
    button.performClick();
    return true;
}

bool WindowTracker::clickCloseControl(Window& window) {
    if (!isOnScreen(window) || !window.hasStyle(platform::WindowStyleMask::closable)) return false;
    window.performClose(nullptr);
    return true;
}

void WindowTracker::abandon() {
    visible_.clear();
    // Only the on-screen list and the key window are dropped; shown_ keeps its entries, so
    // shownWindows and orderFrontCount still answer for windows that are alive.
    key_.reset();
}

}  // namespace lanterra::headless
