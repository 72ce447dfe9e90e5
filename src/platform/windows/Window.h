#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/values/Geometry.h"
#include "platform/runtime/Object.h"
#include "platform/windows/View.h"
#include "platform/windows/WindowDelegate.h"

namespace lanterra::platform {

// What a window's frame offers, as a bit mask. A window without `titled`
// has no title bar; one without `closable` has no close control, and the
// user cannot close it from the window system either.
namespace WindowStyleMask {
inline constexpr std::uint64_t borderless = 0;
inline constexpr std::uint64_t titled = 1ull << 0;
inline constexpr std::uint64_t closable = 1ull << 1;
inline constexpr std::uint64_t miniaturizable = 1ull << 2;
inline constexpr std::uint64_t resizable = 1ull << 3;
}  // namespace WindowStyleMask

// A window: a retained model the program builds, shows and closes. The
// installed platform's window server shows it (the desktop mirrors it in a
// Qt window, the in-memory platform tracks it for tests). Always owned
// through a shared_ptr; closing hides it, and it lives on as long as its
// owner keeps it, so it can be read or shown again.
class Window : public Object {
public:
    // `contentRect` gives the size of the content area (its origin is where
    // the window would sit on screen; center() places it instead).
    Window(Rect contentRect, std::uint64_t styleMask);

    static std::shared_ptr<Window> make(Rect contentRect, std::uint64_t styleMask);

    const std::string& title() const { return title_; }
    void setTitle(std::string title);

    std::uint64_t styleMask() const { return styleMask_; }
    bool hasStyle(std::uint64_t style) const { return (styleMask_ & style) == style; }

    // The content area, in points; the content view fills it.
    const Rect& contentRect() const { return contentRect_; }

    const std::shared_ptr<View>& contentView() const { return contentView_; }
    // Makes `view` the content view, sized to fill the content area.
    void setContentView(std::shared_ptr<View> view);

    std::shared_ptr<WindowDelegate> delegate() const { return delegate_.lock(); }
    // Held weakly.
    void setDelegate(const std::shared_ptr<WindowDelegate>& delegate) { delegate_ = delegate; }

    // Places the window in the middle of the screen the user works on (on
    // the desktop: the screen that shows the status item).
    void center();
    bool isCentered() const { return centered_; }

    // Shows the window in front of the others and gives it the keyboard.
    // `sender` may be null.
    void makeKeyAndOrderFront(Object* sender);
    // Closes the window: the delegate hears windowWillClose, then it leaves
    // the screen. Closing a window that is not shown, or again while its
    // delegate hears it close, does nothing.
    void close();
    // What the title bar's close control does: closes a closable window
    // when its delegate's windowShouldClose agrees.
    void performClose(Object* sender);

    // The view that has the keyboard focus when the window opens.
    std::shared_ptr<View> initialFirstResponder() const { return initialFirstResponder_.lock(); }
    // Held weakly: the view belongs to the window's views.
    void setInitialFirstResponder(const std::shared_ptr<View>& view) { initialFirstResponder_ = view; }

    bool isVisible() const { return visible_; }
    bool isKeyWindow() const;

    // Set by the implementation while it shows the window; called after
    // the title or the content view changes.
    void setChangeHandler(std::function<void(Window&)> handler) { changeHandler_ = std::move(handler); }

private:
    void changed();

    std::string title_;
    std::uint64_t styleMask_;
    Rect contentRect_;
    std::shared_ptr<View> contentView_;
    std::weak_ptr<WindowDelegate> delegate_;
    std::weak_ptr<View> initialFirstResponder_;
    bool centered_ = false;
    bool visible_ = false;
    bool closing_ = false;
    std::function<void(Window&)> changeHandler_;
};

}  // namespace lanterra::platform
