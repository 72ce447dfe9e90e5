#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/Value.h"

namespace lanterra::desktop {

// A settings value as JSON: booleans, integers, reals, strings, arrays and
// objects map onto their JSON kinds one to one, so each keeps its type (a
// real that happens to be whole is written as 1.0 and reads back as a real).
nlohmann::json toJson(const platform::Value& value);

// The value a JSON document holds. JSON's null has no settings equivalent: a
// null reads as nothing, and inside an array or object it is left out. An
// integer beyond the signed 64-bit range reads as a real.
std::optional<platform::Value> fromJson(const nlohmann::json& json);

}  // namespace lanterra::desktop
