#include "platform/desktop/services/ValueJson.h"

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
                if (auto item = fromJson(element)) items.push_back(std::move(*item));
            }
            return std::optional<Value>(std::in_place, std::move(items));
        }
        case Type::object: {
            Dictionary entries;
            for (const auto& [key, element] : json.items()) {
                if (auto item = fromJson(element)) entries.insert_or_assign(key, std::move(*item));
            }
            return std::optional<Value>(std::in_place, std::move(entries));
        }
        // Null stays unrepresentable on purpose: the settings have no "set to
        // nothing" state, and a removed key is simply absent. A null written
        // by hand reads as if the key (or element) were not there.
        case Type::null:
        case Type::binary:
        case Type::discarded:
            break;
    }
    return std::nullopt;
}

std::optional<nlohmann::json> parseJson(std::string_view text, std::string& whyNot) {
    // The parser itself keeps its own stack; the callback stops it at the
    // first container past the limit, before the document grows deeper.
    struct TooDeep {};
    auto limitDepth = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        // `depth` counts the containers already open around this one.
        if (opens && depth >= maximumJsonNesting) throw TooDeep{};
        return true;
    };
    try {
        return nlohmann::json::parse(text, limitDepth);
    } catch (const nlohmann::json::parse_error& error) {
        // The parser's own message quotes the text; only the position is kept.
        whyNot = "not valid JSON (at byte " + std::to_string(error.byte) + ")";
    } catch (const TooDeep&) {
        whyNot = "nested deeper than " + std::to_string(maximumJsonNesting) + " levels";
    }
    return std::nullopt;
}

}  // namespace lanterra::desktop
