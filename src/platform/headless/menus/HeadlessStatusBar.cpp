/*
 * Makes status items that take the bar's current button setting, keeps each one, and records its
 * length as text.
 */
#include "platform/headless/menus/HeadlessStatusBar.h"

#include <cstdio>

namespace lanterra::headless {

std::shared_ptr<platform::StatusItem> HeadlessStatusBar::statusItemWithLength(double length) {
    auto item = std::make_shared<HeadlessStatusItem>(haveButton_, length);
    items_.push_back(item);
    char text[32];
    // %g drops trailing zeros, so a length of 24.0 is recorded as "24".
    std::snprintf(text, sizeof text, "%g", length);
    record_.record("statusItem", text);
    return item;
}

}  // namespace lanterra::headless
