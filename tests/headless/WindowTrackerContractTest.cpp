// The window contract against the in-memory window tracker.

#include "support/contracts/WindowContract.h"
#include "support/contracts/PointerContract.h"

#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/windows/WindowTracker.h"

namespace lanterra::headless {

using namespace lanterra::platform;
namespace {

// A single driver serves both the window contract and the pointer contract. It reads what is shown
// from the window tracker and the window server.
struct HeadlessWindowDriver {
    HeadlessPlatform platform;

    // A window is on screen when it is listed among visibleWindows, compared by address rather
    // than by value.
    bool isOnScreen(const Window& window) {
        for (const auto& shown : platform.windows().visibleWindows())
            if (shown.get() == &window) return true;
        return false;
    }
    // A window is key only if the tracker's key window is this very object.
    bool isKey(const Window& window) { return platform.windows().keyWindow().get() == &window; }
    std::string shownTitle(const Window& window) { return window.title(); }
    bool showsCloseControl(const Window& window) { return window.hasStyle(WindowStyleMask::closable); }
    std::string shownText(const TextField& field) { return field.stringValue(); }
    std::string shownButtonTitle(const Button& button) { return button.title(); }
    Rect shownFrame(const View& view) { return view.frame(); }
    bool shownEnabled(const Control& control) { return control.isEnabled(); }
    // The text fits when the field's height is at least the height the window server computes for
    // its string, font and width; equal heights count as fitting.
    bool showsWholeText(const TextField& field) {
        return field.frame().size.height >=
               platform.windowServer().textHeight(field.stringValue(), field.font(), field.frame().size.width);
    }
    std::optional<platform::ColorRole> shownFill(const View& view) { return view.backgroundColor(); }
    // Clicks and closes go through the tracker rather than straight to the control or window.
    void click(Button& button) { platform.windows().click(button); }
    void closeFromWindowSystem(Window& window) { platform.windows().clickCloseControl(window); }
    std::string shownToolTip(const View& view) { return view.toolTip(); }
    Cursor cursorAt(const View& view, Point point) { return platform.windows().cursorOver(view, point); }
    Size shownImageSize(const Button& button) {
        // An image set with the noImage position shows nothing, so the size is empty.
        const bool shows = button.image() && button.imagePosition() != ImagePosition::noImage;
        return shows ? button.image()->size : Size{};
    }
};

}  // namespace
}  // namespace lanterra::headless

namespace lanterra::testsupport {
// The same driver instantiates both suites under the HeadlessWindows prefix.
INSTANTIATE_TYPED_TEST_SUITE_P(HeadlessWindows, WindowContract, headless::HeadlessWindowDriver);
INSTANTIATE_TYPED_TEST_SUITE_P(HeadlessWindows, PointerContract, headless::HeadlessWindowDriver);
}
