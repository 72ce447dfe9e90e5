#pragma once

namespace lanterra::platform {

class Window;

// Told about a window's life. More callbacks come as windows need them.
class WindowDelegate {
public:
    virtual ~WindowDelegate() = default;
    // The window is about to close, whichever way: close(), the title
    // bar's close control.
    virtual void windowWillClose(Window& window) { (void)window; }
};

}  // namespace lanterra::platform
