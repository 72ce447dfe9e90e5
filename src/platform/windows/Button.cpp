/*
 * Makes push buttons and check boxes and keeps their look and state. Each setter returns early
 * when the value is unchanged, so changed() fires only on a real change. performClick() ties state
 * and action together: a check box toggles before its action is sent, so the target reads the new
 * state.
 */
#include "platform/windows/Button.h"

namespace lanterra::platform {

std::shared_ptr<Button> Button::buttonWithTitle(std::string title, const std::shared_ptr<Object>& target,
                                                Selector action) {
    auto button = std::make_shared<Button>();
    button->title_ = std::move(title);
    button->setTarget(target);
    button->setAction(std::move(action));
    return button;
}

std::shared_ptr<Button> Button::checkboxWithTitle(std::string title, const std::shared_ptr<Object>& target,
                                                  std::optional<Selector> action) {
    auto box = std::make_shared<Button>();
    box->title_ = std::move(title);
    // The type is set on the field directly, so building a box calls changed() only through
    // setFrame, when the title is empty.
    box->type_ = ButtonType::switchButton;
    // A box without a title is just the box.
    if (box->title_.empty()) box->setFrame(Rect::make(0, 0, 18, 18));
    box->setTarget(target);
    box->setAction(std::move(action));
    return box;
}

void Button::setButtonType(ButtonType type) {
    // Repeating the current type does nothing and does not call changed().
    if (type == type_) return;
    type_ = type;
    changed();
}

void Button::setState(ControlStateValue state) {
    if (state == state_) return;
    state_ = state;
    changed();
}

void Button::setTitle(std::string title) {
    if (title == title_) return;
    title_ = std::move(title);
    changed();
}

void Button::setBezelStyle(BezelStyle style) {
    if (style == bezelStyle_) return;
    bezelStyle_ = style;
    changed();
}

void Button::setBordered(bool bordered) {
    if (bordered == bordered_) return;
    bordered_ = bordered;
    changed();
}

void Button::setImage(std::optional<Image> image) {
    if (image == image_) return;
    image_ = std::move(image);
    changed();
}

void Button::setImagePosition(ImagePosition position) {
    if (position == imagePosition_) return;
    imagePosition_ = position;
    changed();
}

void Button::performClick() {
    // A disabled button neither toggles nor sends its action.
    if (!isEnabled()) return;
    if (type_ == ButtonType::switchButton)
        setState(state_ == ControlStateValue::on ? ControlStateValue::off : ControlStateValue::on);
    sendAction();
}

}  // namespace lanterra::platform
