#pragma once

#include <string_view>

namespace lanterra::desktop {

// Equality of two texts when ASCII letters are compared without regard to
// case; every other byte must match exactly.
inline bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    const auto lowered = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowered(a[i]) != lowered(b[i])) return false;
    return true;
}

}  // namespace lanterra::desktop
