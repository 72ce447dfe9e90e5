/*
 * Keeps the width within its bounds, clamping it again whenever a bound moves.
 */
#include "platform/windows/TableColumn.h"

#include <algorithm>

namespace lanterra::platform {

// The upper bound is never below the minimum, so clamp gets a valid range: a minimum of 50 and a
// maximum of 20 give a width of 50.
void TableColumn::setWidth(double width) { width_ = std::clamp(width, minWidth_, std::max(minWidth_, maxWidth_)); }

void TableColumn::setMinWidth(double width) {
    minWidth_ = width;
    setWidth(width_);
}

void TableColumn::setMaxWidth(double width) {
    maxWidth_ = width;
    setWidth(width_);
}

}  // namespace lanterra::platform
