#pragma once

// Windows as they are on a screen nobody sees: which are shown, in which
// order, which has the keyboard; and a user who clicks their buttons and
// close controls. What a window shows is its model, read directly.

#include <memory>
#include <vector>

#include "platform/Button.h"
#include "platform/Window.h"
#include "platform/WindowServer.h"

namespace lanterra::headless {

using platform::Button;
using platform::Window;

class WindowTracker final : public platform::WindowServer {
public:
    void orderFront(const std::shared_ptr<Window>& window, bool makeKey) override;
    void orderOut(Window& window) override;
    bool isKeyWindow(const Window& window) const override;

    // The windows on screen, the front one first.
    const std::vector<std::shared_ptr<Window>>& visibleWindows() const { return visible_; }
    std::shared_ptr<Window> keyWindow() const { return key_.lock(); }
    // Every window ever shown and still alive, in the order first shown.
    std::vector<std::shared_ptr<Window>> shownWindows() const;
    // How often `window` was brought to the front.
    int orderFrontCount(const Window& window) const;

    // A click on `button`: only a shown, enabled button of a window on
    // screen can be clicked. False when the click could not happen.
    bool click(Button& button);
    // A click on the title bar's close control; false when the window is
    // not on screen or has no such control.
    bool clickCloseControl(Window& window);

    // Forgets every window without closing it, for when the platform goes
    // away.
    void abandon();

private:
    bool isOnScreen(const Window& window) const;

    std::vector<std::shared_ptr<Window>> visible_;
    std::weak_ptr<Window> key_;
    struct Shown {
        std::weak_ptr<Window> window;
        const Window* address = nullptr;
        int orderFrontCount = 0;
    };
    std::vector<Shown> shown_;
};

}  // namespace lanterra::headless
