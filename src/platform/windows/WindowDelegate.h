#pragma once

namespace lanterra::platform {

class Window;

// Told about a window's life. More callbacks come as windows need them.
class WindowDelegate {
public:
    virtual ~WindowDelegate() = default;
    // The user asks to close the window with its close control (or the
    // window system's equivalent): true lets it close.
    virtual bool windowShouldClose(Window& window) {
        (void)window;
        return true;
    }
    // The window is about to close, whichever way: close(), the title
    // bar's close control.
    virtual void windowWillClose(Window& window) { (void)window; }
};

}  // namespace lanterra::platform
