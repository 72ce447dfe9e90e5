#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Value.h"

namespace lanterra::desktop {

// A settings value as JSON: booleans, integers, reals, strings, arrays and
// objects map onto their JSON kinds one to one, so each keeps its type (a
// real that happens to be whole is written as 1.0 and reads back as a real).
nlohmann::json toJson(const platform::Value& value);

// The value a JSON document holds. JSON's null has no settings equivalent: a
// null reads as nothing, and inside an array or object it is left out, so the
// next write of the file drops it. An integer beyond the signed 64-bit range
// reads as a real.
std::optional<platform::Value> fromJson(const nlohmann::json& json);

// How many arrays and objects a settings document may nest one inside the
// other. Settings go a few levels deep; anything near this is not a file we
// wrote, and reading it (and converting it, which recurses) must stay bounded.
inline constexpr int maximumJsonNesting = 256;

// The JSON document in `text`; nothing, with `whyNot` set, when the text is
// not JSON or nests deeper than maximumJsonNesting. The reason names a
// position, never the text, which may hold anything.
std::optional<nlohmann::json> parseJson(std::string_view text, std::string& whyNot);

}  // namespace lanterra::desktop
