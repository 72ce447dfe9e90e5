#pragma once

#include <memory>
#include <string>

#include "platform/Control.h"

namespace lanterra::platform {

enum class BezelStyle {
    // The standard push button.
    rounded,
    // A button drawn without a bezel.
    borderless,
};

// A push button. Clicking it sends its action to its target with the button
// as sender.
//
// Check boxes are to come here as a button type with a state that a click
// toggles before the action is sent; key equivalents (Return for a default
// button) likewise.
class Button : public Control {
public:
    using Control::Control;

    // A rounded push button with `title` that sends `action` to `target`.
    static std::shared_ptr<Button> buttonWithTitle(std::string title, const std::shared_ptr<Object>& target,
                                                   Selector action);

    const std::string& title() const { return title_; }
    void setTitle(std::string title);

    BezelStyle bezelStyle() const { return bezelStyle_; }
    void setBezelStyle(BezelStyle style);

    // What a click does: nothing when disabled, else sends the action.
    void performClick();

private:
    std::string title_;
    BezelStyle bezelStyle_ = BezelStyle::rounded;
};

}  // namespace lanterra::platform
