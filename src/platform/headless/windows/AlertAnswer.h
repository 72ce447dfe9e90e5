#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/windows/Alert.h"

namespace lanterra::headless {

// How the user answers the next modal alert, set by a test before the
// program runs it. Fields and check boxes of the accessory view are counted
// in view order (each view before its subviews, back to front).
struct AlertAnswer {
    // The button pressed: 0 for the first one added.
    std::size_t button = 0;
    // What the user types into each editable field, replacing its text;
    // nothing leaves a field as it is.
    std::vector<std::optional<std::string>> typed = {};
    // The state the user clicks each check box to; nothing leaves it.
    std::vector<std::optional<bool>> ticked = {};
    // The state the user clicks the suppression check box to; nothing
    // leaves it.
    std::optional<bool> suppression = {};
    // Runs while the alert is up, before the user acts: to read it.
    std::function<void(platform::Alert&)> whileShown = {};
};

}  // namespace lanterra::headless
