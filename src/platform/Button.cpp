/*
 * Button setters store a value and call changed() only when it differs. buttonWithTitle writes
 * title_ directly, so building a button sends no change notice for its title.
 */
#include "platform/Button.h"

namespace lanterra::platform {

std::shared_ptr<Button> Button::buttonWithTitle(std::string title, const std::shared_ptr<Object>& target,
                                                Selector action) {
    auto button = std::make_shared<Button>();
    button->title_ = std::move(title);
    button->setTarget(target);
    button->setAction(std::move(action));
    return button;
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

void Button::performClick() {
    if (!isEnabled()) return;
    sendAction();
}

}  // namespace lanterra::platform
