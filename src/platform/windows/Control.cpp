#include "platform/windows/Control.h"

namespace lanterra::platform {

void Control::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    changed();
}

void Control::setFont(Font font) {
    if (font == font_) return;
    font_ = font;
    changed();
}

void Control::setAlignment(TextAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    changed();
}

bool Control::sendAction() {
    if (!action_) return false;
    auto receiver = target_.lock();
    if (!receiver) return false;
    // Kept alive while the action runs: it may close the window that holds
    // this control or replace its views.
    auto self = shared_from_this();
    return receiver->performAction(*action_, this);
}

}  // namespace lanterra::platform
