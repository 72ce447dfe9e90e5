#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/values/Value.h"

namespace lanterra::desktop {

// A settings value as JSON: booleans, integers, reals, strings, arrays and
// objects map onto their JSON kinds one to one, so each keeps its type (a
// real that happens to be whole is written as 1.0 and reads back as a real).
// JSON has no infinity: an infinite real is written as null.
nlohmann::json toJson(const platform::Value& value);

// How many arrays and objects a settings document may nest one inside the
// other. Settings go a few levels deep; anything near this is not a file we
// wrote, and reading it (and converting it, which recurses) must stay bounded.
inline constexpr int maximumJsonNesting = 256;

// The settings held by the JSON object in `text`, read in time linear in the
// text's length. Nothing, with `whyNot` set to a phrase that completes "the
// file is ...", when the text is not JSON, nests deeper than
// maximumJsonNesting or is not an object. The reason names a position, never
// the text, which may hold anything.
//
// Values map back as toJson writes them. JSON's null has no settings
// equivalent: a null reads as nothing, and inside an array or object it is
// left out, so the next write of the file drops it. An integer beyond the
// signed 64-bit range reads as a real. A number beyond the range of a real
// (1e400) reads as an infinite real: a value of the wrong type for every
// setting, which the document's other values do not suffer from.
std::optional<platform::Dictionary> parseJsonObject(std::string_view text, std::string& whyNot);

}  // namespace lanterra::desktop
