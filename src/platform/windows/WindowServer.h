#pragma once

#include <memory>
#include <string>

#include "platform/windows/Font.h"

namespace lanterra::platform {

class Alert;
class Window;

// Puts model windows on screen and takes them off. Windows call it; the
// program does not. The desktop mirrors each shown window in a Qt window;
// the in-memory platform keeps them in a list for tests to read and use.
class WindowServer {
public:
    virtual ~WindowServer() = default;
    // Shows `window` (again, if it was closed) in front of the others;
    // with `makeKey` it also takes the keyboard focus.
    virtual void orderFront(const std::shared_ptr<Window>& window, bool makeKey) = 0;
    // Takes `window` off the screen.
    virtual void orderOut(Window& window) = 0;
    virtual bool isKeyWindow(const Window& window) const = 0;
    // Runs `alert` modally: the program's windows take no input until it
    // is answered. Returns the code of the button pressed.
    virtual long runModal(const std::shared_ptr<Alert>& alert) = 0;
    // The height, in points, that `text` takes in `font` when wrapped at
    // word boundaries to `width` points, every line included: the frame
    // height a wrapping label needs to show all of it (not rounded).
    virtual double textHeight(const std::string& text, const Font& font, double width) const = 0;
};

}  // namespace lanterra::platform
