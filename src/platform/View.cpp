/*
 * A view tree in which parents own their subviews strongly and children point back weakly. Views
 * that do not translate the autoresizing mask are positioned by centring flags. placeByConstraints
 * applies those flags when a view is added, when the flags change, and when the parent's size
 * changes. Every visible change is reported through changed() to the change handler.
 */
#include "platform/View.h"

#include <algorithm>

namespace lanterra::platform {

void View::setFrame(Rect frame) {
    if (frame == frame_) return;
    // Only a size change re-centres subviews; the subviews of a view that merely moves keep their
    // relative origins.
    const bool resized = frame.size != frame_.size;
    frame_ = frame;
    if (resized) layoutConstrainedSubviews();
    changed();
}

void View::setTranslatesAutoresizingMaskIntoConstraints(bool translates) {
    translatesMask_ = translates;
    placeByConstraints();
}

void View::centerInSuperview(bool horizontally, bool vertically) {
    centeredX_ = centeredX_ || horizontally;
    centeredY_ = centeredY_ || vertically;
    placeByConstraints();
}

void View::placeByConstraints() {
    auto parent = superview_.lock();
    if (translatesMask_ || !parent) return;
    Rect placed = frame_;
    // Parent 580 wide, child 100: x = (580 - 100) / 2 = 240.
    if (centeredX_) placed.origin.x = (parent->frame_.size.width - frame_.size.width) / 2;
    if (centeredY_) placed.origin.y = (parent->frame_.size.height - frame_.size.height) / 2;
    setFrame(placed);
}

void View::layoutConstrainedSubviews() {
    for (const auto& subview : subviews_) subview->placeByConstraints();
}

void View::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    changed();
}

void View::addSubview(std::shared_ptr<View> view) {
    // Re-adding a current subview moves it to the end of the list.
    if (!view || view.get() == this) return;
    view->removeFromSuperview();
    view->superview_ = std::static_pointer_cast<View>(shared_from_this());
    subviews_.push_back(view);
    view->placeByConstraints();
    changed();
}

void View::replaceSubviews(std::vector<std::shared_ptr<View>> views) {
    auto self = std::static_pointer_cast<View>(shared_from_this());
    // The old subviews are detached first, so one passed again in views finds no superview and is
    // simply re-added.
    for (auto& old : subviews_) old->superview_.reset();
    // Kept until the change is told: the old list may hold the last references.
    auto previous = std::move(subviews_);
    subviews_.clear();
    for (auto& view : views) {
        // A view listed twice is removed and pushed again on its second appearance, so it ends up
        // once, in its later place.
        if (!view || view == self) continue;
        if (view->superview_.lock() != nullptr) view->removeFromSuperview();
        view->superview_ = self;
        subviews_.push_back(view);
        view->placeByConstraints();
    }
    changed();
}

void View::removeFromSuperview() {
    auto parent = superview_.lock();
    superview_.reset();
    if (!parent) return;
    auto& siblings = parent->subviews_;
    // Kept alive until the parent has been told: it may hold the last reference.
    auto self = std::static_pointer_cast<View>(shared_from_this());
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    parent->changed();
}

std::shared_ptr<Window> View::window() const {
    if (auto window = window_.lock()) return window;
    // The nearest view up the chain that has a window set decides; the result is null when none
    // has one.
    for (auto view = superview_.lock(); view; view = view->superview_.lock()) {
        if (auto window = view->window_.lock()) return window;
    }
    return nullptr;
}

void View::changed() {
    // A copy: the handler may replace or clear itself while it runs.
    auto handler = changeHandler_;
    if (handler) handler(*this);
}

}  // namespace lanterra::platform
