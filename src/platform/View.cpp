#include "platform/View.h"

#include <algorithm>

namespace lanterra::platform {

void View::setFrame(Rect frame) {
    if (frame == frame_) return;
    frame_ = frame;
    changed();
}

void View::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    changed();
}

void View::addSubview(std::shared_ptr<View> view) {
    if (!view || view.get() == this) return;
    view->removeFromSuperview();
    view->superview_ = std::static_pointer_cast<View>(shared_from_this());
    subviews_.push_back(std::move(view));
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
