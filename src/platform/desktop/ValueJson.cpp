/*
 * Converts between the platform's Value variant and nlohmann JSON. toJson visits the variant and
 * recurses into arrays and dictionaries. fromJson switches on the JSON type and drops anything
 * that has no Value form.
 */
#include "platform/desktop/ValueJson.h"

#include <cstdint>
#include <limits>

namespace lanterra::desktop {

using platform::Array;
using platform::Dictionary;
using platform::Value;

namespace {

struct ToJson {
    nlohmann::json operator()(bool flag) const { return flag; }
    nlohmann::json operator()(std::int64_t number) const { return number; }
    nlohmann::json operator()(double real) const { return real; }
    nlohmann::json operator()(const std::string& text) const { return text; }
    nlohmann::json operator()(const Array& items) const {
        nlohmann::json array = nlohmann::json::array();
        for (const auto& item : items) array.push_back(toJson(item));
        return array;
    }
    nlohmann::json operator()(const Dictionary& entries) const {
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [key, item] : entries) object[key] = toJson(item);
        return object;
    }
};

}  // namespace

nlohmann::json toJson(const Value& value) { return std::visit(ToJson{}, value.storage()); }

std::optional<Value> fromJson(const nlohmann::json& json) {
    using Type = nlohmann::json::value_t;
    switch (json.type()) {
        case Type::boolean: return Value(json.get<bool>());
        case Type::number_integer: return Value(json.get<std::int64_t>());
        case Type::number_unsigned: {
            auto number = json.get<std::uint64_t>();
            // Unsigned numbers up to INT64_MAX stay integers. Larger ones, such as 2^63, become a
            // double and can lose precision.
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return Value(static_cast<std::int64_t>(number));
            }
            return Value(static_cast<double>(number));
        }
        case Type::number_float: return Value(json.get<double>());
        case Type::string: return Value(json.get<std::string>());
        case Type::array: {
            Array items;
            items.reserve(json.size());
            for (const auto& element : json) {
                // An element with no Value form is left out rather than failing the array, so [1,
                // null, 2] becomes two items.
                if (auto item = fromJson(element)) items.push_back(std::move(*item));
            }
            // std::in_place builds the Value from the Array directly inside the optional.
            return std::optional<Value>(std::in_place, std::move(items));
        }
        case Type::object: {
            Dictionary entries;
            for (const auto& [key, element] : json.items()) {
                // Entries whose value cannot be converted are dropped, and the rest of the object
                // is kept.
                if (auto item = fromJson(element)) entries.insert_or_assign(key, std::move(*item));
            }
            return std::optional<Value>(std::in_place, std::move(entries));
        }
        // Null, binary and discarded JSON have no Value counterpart, so the caller gets an empty
        // optional.
        case Type::null:
        case Type::binary:
        case Type::discarded:
            break;
    }
    return std::nullopt;
}

}  // namespace lanterra::desktop
