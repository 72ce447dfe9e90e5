/*
 * Typed readers over the raw value that object(key) returns. Each reader looks the key up once.
 * array and string return the value only when it already holds that type, so a value of any other
 * type reads as absent rather than converted. boolean is looser: it also accepts numbers and a few
 * strings, and gives false for anything else.
 */
#include "platform/services/UserDefaults.h"

#include <algorithm>
#include <cctype>

namespace lanterra::platform {

std::optional<Array> UserDefaults::array(const std::string& key) const {
    auto value = object(key);
    if (!value) return std::nullopt;
    if (const auto* items = value->as<Array>()) return *items;
    return std::nullopt;
}

std::optional<std::string> UserDefaults::string(const std::string& key) const {
    auto value = object(key);
    if (!value) return std::nullopt;
    if (const auto* text = value->as<std::string>()) return *text;
    return std::nullopt;
}

bool UserDefaults::boolean(const std::string& key) const {
    auto value = object(key);
    if (!value) return false;
    if (const auto* flag = value->as<bool>()) return *flag;
    if (const auto* number = value->as<std::int64_t>()) return *number != 0;
    if (const auto* real = value->as<double>()) return *real != 0;
    if (const auto* text = value->as<std::string>()) {
        // Lowercased byte by byte, so "Yes" and "TRUE" count as true, while "2", "on" and the
        // empty string count as false.
        std::string lower = *text;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return lower == "yes" || lower == "true" || lower == "1";
    }
    return false;
}

}  // namespace lanterra::platform
