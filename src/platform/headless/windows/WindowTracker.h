#pragma once

// Windows as they are on a screen nobody sees: which are shown, in which
// order, which has the keyboard; and a user who clicks their buttons and
// close controls. What a window shows is its model, read directly.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/windows/TableView.h"
#include "platform/windows/TextField.h"
#include "platform/headless/windows/AlertAnswer.h"

#include "platform/windows/Button.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowServer.h"

namespace lanterra::headless {

using platform::Button;
using platform::Window;

class WindowTracker final : public platform::WindowServer {
public:
    void orderFront(const std::shared_ptr<Window>& window, bool makeKey) override;
    void orderOut(Window& window) override;
    bool isKeyWindow(const Window& window) const override;
    // Answers as the next scripted answer says; without one, the alert
    // is recorded and the run ends with abort.
    long runModal(const std::shared_ptr<platform::Alert>& alert) override;
    // The height set for `text`, or the simple model's (TextLayoutModel).
    double textHeight(const std::string& text, const platform::Font& font, double width) const override;
    void setTextHeight(const std::string& text, double height) { textHeights_[text] = height; }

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
    // A click in `table` on `row` (-1: below the rows), or a double click;
    // false when the table is not in a window on screen.
    bool clickRow(platform::TableView& table, long row);
    bool doubleClickRow(platform::TableView& table, long row);
    // The pointer's shape at `point` (in `view`'s coordinates) as the user
    // moves it there: from the view's cursor rectangles, asked for when its
    // window or alert was shown; the arrow where none applies or where the
    // user cannot reach the view.
    platform::Cursor cursorOver(const platform::View& view, platform::Point point) const;
    // The user replaces the text of an editable field with `text`.
    bool type(platform::TextField& field, const std::string& text);

    // --- modal alerts ---
    // The answer to the next alert run; answers are used in order.
    void answerNextAlert(AlertAnswer answer);
    // Every alert run so far, in order, as it was when answered.
    const std::vector<std::shared_ptr<platform::Alert>>& shownAlerts() const { return alerts_; }
    bool isRunningModal() const { return modalDepth_ > 0; }

    // A click on the title bar's close control; false when the window is
    // not on screen or has no such control.
    bool clickCloseControl(Window& window);

    // Forgets every window without closing it, for when the platform goes
    // away.
    void abandon();

private:
    bool isOnScreen(const Window& window) const;
    // Whether the user can reach `view`: shown, in a window on screen, and
    // no alert in front of it.
    bool canReach(const platform::View& view) const;
    void act(platform::Alert& alert, const AlertAnswer& answer);
    // Asks `root` and every view under it for its cursor rectangles.
    static void refreshCursorRects(const std::shared_ptr<platform::View>& root);

    std::vector<std::shared_ptr<Window>> visible_;
    std::weak_ptr<Window> key_;
    struct Shown {
        std::weak_ptr<Window> window;
        const Window* address = nullptr;
        int orderFrontCount = 0;
    };
    std::vector<Shown> shown_;
    std::map<std::string, double> textHeights_;
    std::deque<AlertAnswer> answers_;
    std::vector<std::shared_ptr<platform::Alert>> alerts_;
    int modalDepth_ = 0;
    // The alert being answered: its views can be reached.
    const platform::Alert* answering_ = nullptr;
};

}  // namespace lanterra::headless
