/*
 * Implements the window model: title and content-view changes reach the change handler, while
 * showing and closing go through the installed platform's window server. close runs the delegate's
 * windowWillClose with closing_ set, so a close() called again from inside the delegate returns at
 * once. performClose first checks the closable style and the delegate's windowShouldClose, then
 * hands over to close.
 */
#include "platform/windows/Window.h"

#include "platform/runtime/Platform.h"

namespace lanterra::platform {

Window::Window(Rect contentRect, std::uint64_t styleMask) : styleMask_(styleMask), contentRect_(contentRect) {}

std::shared_ptr<Window> Window::make(Rect contentRect, std::uint64_t styleMask) {
    return std::make_shared<Window>(contentRect, styleMask);
}

void Window::setTitle(std::string title) {
    if (title == title_) return;
    title_ = std::move(title);
    changed();
}

void Window::setContentView(std::shared_ptr<View> view) {
    // The old content view loses its link to this window before it is replaced, so its window()
    // lookup stops finding this window.
    if (contentView_) contentView_->window_.reset();
    contentView_ = std::move(view);
    if (contentView_) {
        // A view taken from another superview would otherwise sit in two places at once.
        contentView_->removeFromSuperview();
        contentView_->window_ = std::static_pointer_cast<Window>(shared_from_this());
        // The content view fills the content area in its own coordinates: a 560 x 400 content rect
        // gives the frame (0, 0, 560, 400).
        contentView_->setFrame(Rect{Point{}, contentRect_.size});
    }
    changed();
}

void Window::center() {
    centered_ = true;
    changed();
}

void Window::makeKeyAndOrderFront(Object* sender) {
    (void)sender;
    // Only visibility is set here; the change handler is not called, and the window server puts
    // the window on screen.
    visible_ = true;
    current().windowServer().orderFront(std::static_pointer_cast<Window>(shared_from_this()), true);
}

void Window::close() {
    if (!visible_ || closing_) return;
    // The delegate may drop the last other reference to this window.
    auto self = shared_from_this();
    closing_ = true;
    if (auto listener = delegate()) listener->windowWillClose(*this);
    closing_ = false;
    visible_ = false;
    current().windowServer().orderOut(*this);
}

void Window::performClose(Object* sender) {
    (void)sender;
    if (!hasStyle(WindowStyleMask::closable)) return;
    // The delegate may drop the last other reference to this window.
    auto self = shared_from_this();
    if (auto listener = delegate(); listener && !listener->windowShouldClose(*this)) return;
    close();
}

bool Window::isKeyWindow() const { return visible_ && current().windowServer().isKeyWindow(*this); }

void Window::changed() {
    // Calling a copy keeps the handler alive even if it replaces itself through setChangeHandler
    // while it runs.
    auto handler = changeHandler_;
    if (handler) handler(*this);
}

}  // namespace lanterra::platform
