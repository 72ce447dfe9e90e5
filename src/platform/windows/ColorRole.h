#pragma once

namespace lanterra::platform {

// Colours by the role they play, so that each implementation takes them from
// its own theme (light or dark) rather than from fixed values.
enum class ColorRole {
    // Primary text.
    label,
    // Less important text: explanations, hints, counts.
    secondaryLabel,
    systemRed,
    systemGreen,
};

}  // namespace lanterra::platform
