#pragma once

#include <functional>
#include <memory>

#include <QWidget>

#include "platform/windows/Window.h"

class QCloseEvent;
class QKeyEvent;
class QScreen;

namespace lanterra::desktop {

class ViewMirror;

// Shows one model window (platform::Window) as a top-level QWidget while
// it is on screen: its title, a frame with exactly the controls its style
// mask offers, a fixed size unless resizable, and its content view through
// a ViewMirror. A centred window is placed in the middle of the screen the
// `screen` function names. Closing from the window system goes through the
// model (performClose), so the delegate hears it and a window without a
// close control stays open.
class WindowMirror : public QWidget {
    Q_OBJECT

public:
    using ScreenProvider = std::function<QScreen*()>;

    WindowMirror(std::shared_ptr<platform::Window> model, ScreenProvider screen);
    ~WindowMirror() override;

    const std::shared_ptr<platform::Window>& model() const { return model_; }
    // The widget showing `view` of this window's content, if any.
    QWidget* widgetFor(const platform::View& view) const;

    // Shows the window in front of the others; with `makeKey` it is
    // activated too.
    void showInFront(bool makeKey);
    // Takes the window off the screen for good; it is deleted soon after.
    void dismiss();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Return (or Enter) and Escape press the window's shown, enabled button
    // whose key equivalent they are.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    void applyStyle();
    void placeInMiddleOfScreen();

    std::shared_ptr<platform::Window> model_;
    ScreenProvider screen_;
    ViewMirror* content_ = nullptr;
    std::shared_ptr<platform::View> contentModel_;
    bool dismissed_ = false;
};

}  // namespace lanterra::desktop
