/*
 * Keeps a tree of views, with weak links to parents and shared links to children, and places each
 * view by stored offsets. constrain and centerInSuperview record the offsets, placeByConstraints
 * turns them into a frame from the superview's size, and a resize re-places the subviews, so
 * layout flows downwards. Each visible change ends in changed(), which calls the change handler.
 */
#include "platform/windows/View.h"

#include <algorithm>

namespace lanterra::platform {

void View::setFrame(Rect frame) {
    if (frame == frame_) return;
    // Only a change of size moves constrained subviews, since their offsets are relative to this
    // view's size; a pure move leaves them where they are.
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
    if (horizontally) placement_.centerX = 0;
    if (vertically) placement_.centerY = 0;
    placeByConstraints();
}

void View::constrain(LayoutAttribute attribute, double offset) {
    switch (attribute) {
        case LayoutAttribute::centerX: placement_.centerX = offset; break;
        case LayoutAttribute::centerY: placement_.centerY = offset; break;
        case LayoutAttribute::top: placement_.top = offset; break;
        case LayoutAttribute::bottom: placement_.bottom = offset; break;
        case LayoutAttribute::width: placement_.width = offset; break;
        case LayoutAttribute::height: placement_.height = offset; break;
    }
    placeByConstraints();
}

void View::placeByConstraints() {
    if (translatesMask_) return;
    auto parent = superview_.lock();
    const Size outer = parent ? parent->frame_.size : frame_.size;
    const auto& p = placement_;
    Rect placed = frame_;
    if (p.width) placed.size.width = *p.width;
    if (p.height) placed.size.height = *p.height;
    else if (parent && p.top && p.bottom) placed.size.height = outer.height - *p.top + *p.bottom;
    if (parent) {
        // Offsets count downwards; the frame's y runs upwards from the bottom.
        if (p.centerX) placed.origin.x = (outer.width - placed.size.width) / 2 + *p.centerX;
        // When more than one is set, bottom wins over top, and top wins over centerY.
        if (p.bottom) placed.origin.y = -*p.bottom;
        else if (p.top) placed.origin.y = outer.height - *p.top - placed.size.height;
        else if (p.centerY) placed.origin.y = (outer.height - placed.size.height) / 2 - *p.centerY;
    }
    // setFrame returns early on an unchanged frame, so re-placing a view that is already in place
    // sends no notification.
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

void View::setBackgroundColor(std::optional<ColorRole> color) {
    if (color == backgroundColor_) return;
    backgroundColor_ = color;
    changed();
}

void View::setCornerRadius(double radius) {
    if (radius == cornerRadius_) return;
    cornerRadius_ = radius;
    changed();
}

void View::setToolTip(std::string toolTip) {
    if (toolTip == toolTip_) return;
    toolTip_ = std::move(toolTip);
    changed();
}

void View::updateCursorRects() {
    cursorRects_.clear();
    resetCursorRects();
}

void View::addSubview(std::shared_ptr<View> view) {
    if (!view || view.get() == this) return;
    // Detaches the view from any earlier parent, this one included, so re-adding a child moves it
    // to the end. Placement comes after the link because it needs this view's size.
    view->removeFromSuperview();
    view->superview_ = std::static_pointer_cast<View>(shared_from_this());
    subviews_.push_back(view);
    view->placeByConstraints();
    changed();
}

void View::replaceSubviews(std::vector<std::shared_ptr<View>> views) {
    auto self = std::static_pointer_cast<View>(shared_from_this());
    // Old children lose their link first, so those listed again are not removed from this list in
    // the loop. A view listed twice ends up once, at its later position.
    for (auto& old : subviews_) old->superview_.reset();
    // Kept until the change is told: the old list may hold the last references.
    auto previous = std::move(subviews_);
    subviews_.clear();
    for (auto& view : views) {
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
    // Climbs the superview chain to the nearest view that has a window.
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
