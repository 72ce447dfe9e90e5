/*
 * Holds a tray button's title and tool tip, and calls the change callback after each set, even
 * when the value is unchanged.
 */
#include "platform/desktop/tray/TrayStatusButton.h"

#include <utility>

namespace lanterra::desktop {

TrayStatusButton::TrayStatusButton(std::function<void()> onChange) : onChange_(std::move(onChange)) {}

void TrayStatusButton::setTitle(std::string title) {
    title_ = std::move(title);
    // An empty callback is skipped.
    if (onChange_) onChange_();
}

void TrayStatusButton::setToolTip(std::string toolTip) {
    toolTip_ = std::move(toolTip);
    if (onChange_) onChange_();
}

}  // namespace lanterra::desktop
