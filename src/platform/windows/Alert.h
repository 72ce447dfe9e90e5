#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/windows/Button.h"
#include "platform/runtime/Object.h"
#include "platform/windows/View.h"
#include "platform/windows/Window.h"

namespace lanterra::platform {

// What a modal run answers: the code of the button pressed, or abort when
// the run ended without one.
using ModalResponse = long;
namespace ModalResponseCode {
inline constexpr ModalResponse alertFirstButtonReturn = 1000;
inline constexpr ModalResponse alertSecondButtonReturn = 1001;
inline constexpr ModalResponse alertThirdButtonReturn = 1002;
inline constexpr ModalResponse abort = -1001;
}  // namespace ModalResponseCode

// How serious what an alert says is.
enum class AlertStyle { warning, informational, critical };

// A modal alert: a message, an informative text under it, an optional
// accessory view of the program's own (fields, check boxes), and buttons.
// Buttons answer 1000, 1001, ... in the order added. The first button is
// pressed by Return; a button titled "Cancel" ("キャンセル") after it by
// Escape. runModal() returns when a button is pressed; what the user typed
// or ticked in the accessory view is in its views then.
class Alert : public Object {
public:
    Alert();

    static std::shared_ptr<Alert> make() { return std::make_shared<Alert>(); }

    const std::string& messageText() const { return messageText_; }
    void setMessageText(std::string text) { messageText_ = std::move(text); }
    const std::string& informativeText() const { return informativeText_; }
    void setInformativeText(std::string text) { informativeText_ = std::move(text); }

    AlertStyle alertStyle() const { return alertStyle_; }
    void setAlertStyle(AlertStyle style) { alertStyle_ = style; }

    const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> view) { accessoryView_ = std::move(view); }

    const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }
    std::shared_ptr<Button> addButtonWithTitle(std::string title);
    // The button that answers `response`, if any.
    std::shared_ptr<Button> buttonForResponse(ModalResponse response) const;

    // A check box under the accessory view, off at first, that the user
    // ticks so as not to be asked again; its title is the program's.
    bool showsSuppressionButton() const { return showsSuppressionButton_; }
    void setShowsSuppressionButton(bool shows) { showsSuppressionButton_ = shows; }
    const std::shared_ptr<Button>& suppressionButton() const { return suppressionButton_; }

    // The alert's window: its initial first responder gets the keyboard when
    // the alert opens.
    const std::shared_ptr<Window>& window() const { return window_; }

    // Shows the alert and waits for the answer. Main thread.
    ModalResponse runModal();

private:
    std::string messageText_;
    std::string informativeText_;
    AlertStyle alertStyle_ = AlertStyle::warning;
    std::shared_ptr<View> accessoryView_;
    std::vector<std::shared_ptr<Button>> buttons_;
    bool showsSuppressionButton_ = false;
    std::shared_ptr<Button> suppressionButton_ = Button::checkboxWithTitle("Do not show this message again", nullptr, std::nullopt);
    std::shared_ptr<Window> window_;
};

}  // namespace lanterra::platform
