/*
 * Keeps the screen as a front-to-back list of visible windows, a weakly held key window and a
 * history of every window shown with its order-front count. Simulated user actions go through
 * canReach, which refuses views that are hidden, off screen or behind a running alert. runModal
 * takes the next scripted AlertAnswer and applies it while the alert's accessory view is the only
 * reachable tree. It then returns the chosen button's tag. Cursor rectangles are refreshed when a
 * window or alert is shown and read by cursorOver.
 */
#include "platform/headless/windows/WindowTracker.h"

#include <algorithm>
#include <cmath>

#include "platform/headless/windows/TextLayoutModel.h"

namespace lanterra::headless {

void WindowTracker::orderFront(const std::shared_ptr<Window>& window, bool makeKey) {
    if (!window) return;
    // A window not yet listed is appended, so the rotate brings it from the back: [A, B] plus C
    // becomes [A, B, C], then [C, A, B].
    auto found = std::find(visible_.begin(), visible_.end(), window);
    if (found == visible_.end()) found = visible_.insert(visible_.end(), window);
    // Moved to the front, the others keeping their order behind it.
    std::rotate(visible_.begin(), found, found + 1);
    if (makeKey) key_ = window;
    refreshCursorRects(window->contentView());

    // Entries match on address and a live weak pointer, so a new window at a destroyed one's
    // address starts a fresh count.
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
    // Ordering out the key window leaves no key window; no other window takes its place.
    if (key_.lock().get() == &window) key_.reset();
    // Kept alive until it is out of the list: the list may hold the last
    // reference, and the caller is the window itself.
    auto found = std::find_if(visible_.begin(), visible_.end(),
                              [&](const std::shared_ptr<Window>& shown) { return shown.get() == &window; });
    if (found == visible_.end()) return;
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

// An entry whose window expired is passed over, so a reused address finds the live window's entry
// or answers zero.
int WindowTracker::orderFrontCount(const Window& window) const {
    for (const auto& entry : shown_)
        if (entry.address == &window && !entry.window.expired()) return entry.orderFrontCount;
    return 0;
}

bool WindowTracker::isOnScreen(const Window& window) const {
    return std::any_of(visible_.begin(), visible_.end(),
                       [&](const std::shared_ptr<Window>& shown) { return shown.get() == &window; });
}

namespace {

// The view at the top of `view`'s superviews.
const platform::View& rootOf(const platform::View& view) {
    const platform::View* root = &view;
    for (auto parent = view.superview(); parent; parent = parent->superview()) root = parent.get();
    return *root;
}

bool isShown(const platform::View& view) {
    if (view.isHidden()) return false;
    for (auto parent = view.superview(); parent; parent = parent->superview())
        if (parent->isHidden()) return false;
    return true;
}

// Views in view order: each view, then its subviews back to front.
template <typename Visit>
void eachView(const std::shared_ptr<platform::View>& view, Visit& visit) {
    if (!view) return;
    visit(view);
    for (const auto& subview : view->subviews()) eachView(subview, visit);
}

}  // namespace

void WindowTracker::refreshCursorRects(const std::shared_ptr<platform::View>& root) {
    auto refresh = [](const std::shared_ptr<platform::View>& view) { view->updateCursorRects(); };
    eachView(root, refresh);
}

platform::Cursor WindowTracker::cursorOver(const platform::View& view, platform::Point point) const {
    if (!canReach(view)) return platform::Cursor::arrow;
    const auto& rects = view.cursorRects();
    // The rectangle added last wins where two overlap.
    for (auto it = rects.rbegin(); it != rects.rend(); ++it) {
        const platform::Rect& r = it->rect;
        // Each rectangle includes its origin edges and excludes its far edges, so a point exactly
        // at the maximum x or y falls outside.
        if (point.x >= r.origin.x && point.x < r.origin.x + r.size.width && point.y >= r.origin.y &&
            point.y < r.maxY())
            return it->cursor;
    }
    return platform::Cursor::arrow;
}

bool WindowTracker::canReach(const platform::View& view) const {
    if (!isShown(view)) return false;
    // While an alert is answered, only views whose topmost superview is its accessory view can be
    // reached, and no view in a window can.
    if (answering_) return answering_->accessoryView().get() == &rootOf(view);
    if (modalDepth_ > 0) return false;
    auto window = view.window();
    return window && isOnScreen(*window);
}

bool WindowTracker::click(Button& button) {
    if (!canReach(button) || !button.isEnabled()) return false;
    button.performClick();
    return true;
}

bool WindowTracker::clickRow(platform::TableView& table, long row) {
    if (!canReach(table) || !table.isEnabled()) return false;
    table.clickRow(row);
    return true;
}

bool WindowTracker::doubleClickRow(platform::TableView& table, long row) {
    if (!canReach(table) || !table.isEnabled()) return false;
    table.doubleClickRow(row);
    return true;
}

bool WindowTracker::type(platform::TextField& field, const std::string& text) {
    if (!canReach(field) || !field.isEnabled() || !field.isEditable()) return false;
    field.setStringValue(text);
    return true;
}

double WindowTracker::textHeight(const std::string& text, const platform::Font& font, double width) const {
    // A height set for this exact text wins whatever the font and width; otherwise two lines at 10
    // points give 2 × 12 = 24.
    if (auto set = textHeights_.find(text); set != textHeights_.end()) return set->second;
    return TextLayoutModel::lineCount(text, font.pointSize, width) * TextLayoutModel::lineHeight(font.pointSize);
}

void WindowTracker::answerNextAlert(AlertAnswer answer) { answers_.push_back(std::move(answer)); }

long WindowTracker::runModal(const std::shared_ptr<platform::Alert>& alert) {
    if (!alert) return platform::ModalResponseCode::abort;
    alerts_.push_back(alert);
    // Without a scripted answer the alert stays recorded, whileShown never runs and its views are
    // left untouched.
    if (answers_.empty()) return platform::ModalResponseCode::abort;
    AlertAnswer answer = std::move(answers_.front());
    answers_.pop_front();

    refreshCursorRects(alert->accessoryView());
    ++modalDepth_;
    // The outer alert is saved and restored, so an alert run from whileShown nests: its own views
    // become reachable, then the outer alert's again.
    const platform::Alert* outer = answering_;
    answering_ = alert.get();
    if (answer.whileShown) answer.whileShown(*alert);
    act(*alert, answer);
    answering_ = outer;
    --modalDepth_;

    // A button index past the alert's buttons ends with abort after the typing and ticking were
    // applied, for example button 2 of two.
    if (answer.button >= alert->buttons().size()) return platform::ModalResponseCode::abort;
    return alert->buttons()[answer.button]->tag();
}

void WindowTracker::act(platform::Alert& alert, const AlertAnswer& answer) {
    std::vector<std::shared_ptr<platform::TextField>> fields;
    std::vector<std::shared_ptr<platform::Button>> boxes;
    // Editable fields and switch buttons are gathered in view order, so typed[i] and ticked[i]
    // index these lists; surplus entries on either side are ignored.
    auto collect = [&](const std::shared_ptr<platform::View>& view) {
        if (auto field = std::dynamic_pointer_cast<platform::TextField>(view); field && field->isEditable())
            fields.push_back(field);
        if (auto box = std::dynamic_pointer_cast<platform::Button>(view);
            box && box->buttonType() == platform::ButtonType::switchButton)
            boxes.push_back(box);
    };
    eachView(alert.accessoryView(), collect);
    if (answer.suppression && alert.showsSuppressionButton()) {
        auto& box = *alert.suppressionButton();
        // The suppression box is clicked only when its state differs, so it toggles at most once.
        if ((box.state() == platform::ControlStateValue::on) != *answer.suppression) box.performClick();
    }
    // Typing goes through type(), so a hidden or disabled field keeps its text.
    for (size_t i = 0; i < answer.typed.size() && i < fields.size(); ++i)
        if (answer.typed[i]) type(*fields[i], *answer.typed[i]);
    for (size_t i = 0; i < answer.ticked.size() && i < boxes.size(); ++i) {
        if (!answer.ticked[i]) continue;
        const auto wanted = *answer.ticked[i] ? platform::ControlStateValue::on : platform::ControlStateValue::off;
        if (boxes[i]->state() != wanted && canReach(*boxes[i]) && boxes[i]->isEnabled()) boxes[i]->performClick();
    }
}

bool WindowTracker::clickCloseControl(Window& window) {
    if (!isOnScreen(window) || !window.hasStyle(platform::WindowStyleMask::closable)) return false;
    window.performClose(nullptr);
    return true;
}

void WindowTracker::abandon() {
    // Windows are dropped without being closed or ordered out, and shown_ keeps its history.
    visible_.clear();
    key_.reset();
}

}  // namespace lanterra::headless
