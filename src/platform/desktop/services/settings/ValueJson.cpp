#include "platform/desktop/services/settings/ValueJson.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>
#include <vector>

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

// A number of the document that lies beyond the range of a real: its place
// among all the document's numbers (counted from 0) and its sign.
struct OutOfRangeNumber {
    std::size_t ordinal = 0;
    bool negative = false;
};

bool isNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Whether the number written as `token` (JSON's number syntax) is too large
// in magnitude for a double. Read in the C locale: the program's own locale
// may write reals with a decimal comma.
bool beyondRangeOfReal(const std::string& token) {
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (cLocale == static_cast<locale_t>(nullptr)) return false;
    errno = 0;
    const double value = ::strtod_l(token.c_str(), nullptr, cLocale);
    return errno == ERANGE && std::isinf(value);
}

// The numbers of `text` that are beyond the range of a real, and the text
// with each of them overwritten by "0" and spaces (same length, so positions
// stay true), which the parser reads on past. Outside strings, every number
// of a JSON document, and nothing else, starts with a digit or a minus sign
// and runs over number characters only.
std::vector<OutOfRangeNumber> overwriteOutOfRangeNumbers(std::string& text) {
    std::vector<OutOfRangeNumber> found;
    std::size_t ordinal = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) continue;
        std::size_t end = i;
        while (end < text.size() && isNumberCharacter(text[end])) ++end;
        if (beyondRangeOfReal(text.substr(i, end - i))) {
            found.push_back({ordinal, c == '-'});
            text[i] = '0';
            for (std::size_t j = i + 1; j < end; ++j) text[j] = ' ';
        }
        ++ordinal;
        i = end - 1;
    }
    return found;
}

// Builds the settings from the parser's events on a stack of open
// containers: a value is added to its container once, and closing a
// container costs the same whatever came before it, so the whole read is
// linear in the text.
class SettingsBuilder {
public:
    using json = nlohmann::json;

    enum class Failure { none, syntax, numberOutOfRange, tooDeep, notAnObject };

    explicit SettingsBuilder(std::span<const OutOfRangeNumber> outOfRange) : outOfRange_(outOfRange) {
        frames_.reserve(maximumJsonNesting);
    }

    bool null() { return place(std::nullopt); }
    bool boolean(bool flag) { return place(Value(flag)); }
    bool number_integer(json::number_integer_t number) { return placeNumber(Value(std::int64_t{number})); }
    bool number_unsigned(json::number_unsigned_t number) {
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return placeNumber(Value(static_cast<std::int64_t>(number)));
        }
        return placeNumber(Value(static_cast<double>(number)));
    }
    bool number_float(json::number_float_t real, const json::string_t&) { return placeNumber(Value(real)); }
    bool string(json::string_t& text) { return place(Value(std::move(text))); }
    // JSON text has no binary values; the parser never reports one.
    bool binary(json::binary_t&) { return place(std::nullopt); }
    bool start_object(std::size_t) { return open(true); }
    bool key(json::string_t& name) {
        frames_.back().key = std::move(name);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(false); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t position, const std::string&, const json::exception& error) {
        // 406: a number the parser could not hold in a real.
        failure_ = error.id == 406 ? Failure::numberOutOfRange : Failure::syntax;
        position_ = position;
        return false;
    }

    Failure failure() const { return failure_; }

    std::optional<Dictionary> result(std::string& whyNot) {
        switch (failure_) {
            case Failure::none:
                if (root_) return std::move(root_);
                whyNot = "not valid JSON";
                return std::nullopt;
            case Failure::syntax:
            case Failure::numberOutOfRange:
                whyNot = "not valid JSON (at byte " + std::to_string(position_) + ")";
                return std::nullopt;
            case Failure::tooDeep:
                whyNot = "nested deeper than " + std::to_string(maximumJsonNesting) + " levels";
                return std::nullopt;
            case Failure::notAnObject:
                whyNot = "not a JSON object";
                return std::nullopt;
        }
        return std::nullopt;
    }

private:
    struct Frame {
        bool isObject = false;
        Array items;
        Dictionary entries;
        std::string key;
    };

    bool stop(Failure failure) {
        failure_ = failure;
        return false;
    }

    bool open(bool isObject) {
        if (frames_.empty() && !isObject) return stop(Failure::notAnObject);
        if (frames_.size() >= static_cast<std::size_t>(maximumJsonNesting)) return stop(Failure::tooDeep);
        frames_.push_back(Frame{isObject, {}, {}, {}});
        return true;
    }

    bool close() {
        Frame frame = std::move(frames_.back());
        frames_.pop_back();
        if (frames_.empty()) {
            root_ = std::move(frame.entries);
            return true;
        }
        if (frame.isObject) return place(Value(std::move(frame.entries)));
        return place(Value(std::move(frame.items)));
    }

    bool placeNumber(Value number) {
        const std::size_t ordinal = numbersSeen_++;
        if (nextOutOfRange_ < outOfRange_.size() && outOfRange_[nextOutOfRange_].ordinal == ordinal) {
            const bool negative = outOfRange_[nextOutOfRange_++].negative;
            const double infinity = std::numeric_limits<double>::infinity();
            return place(Value(negative ? -infinity : infinity));
        }
        return place(std::move(number));
    }

    // Adds a value to the innermost open container; nothing (a null) adds
    // nothing.
    bool place(std::optional<Value> value) {
        if (frames_.empty()) return stop(Failure::notAnObject);
        if (!value) return true;
        Frame& top = frames_.back();
        if (top.isObject) {
            // As in a JSON object read any other way, the last of two equal
            // keys holds.
            top.entries.insert_or_assign(std::move(top.key), std::move(*value));
        } else {
            top.items.push_back(std::move(*value));
        }
        return true;
    }

    std::span<const OutOfRangeNumber> outOfRange_;
    std::size_t nextOutOfRange_ = 0;
    std::size_t numbersSeen_ = 0;
    std::vector<Frame> frames_;
    std::optional<Dictionary> root_;
    Failure failure_ = Failure::none;
    std::size_t position_ = 0;
};

std::optional<Dictionary> parse(std::string_view text, std::span<const OutOfRangeNumber> outOfRange,
                                SettingsBuilder::Failure& failure, std::string& whyNot) {
    SettingsBuilder builder(outOfRange);
    nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder);
    failure = builder.failure();
    return builder.result(whyNot);
}

}  // namespace

nlohmann::json toJson(const Value& value) { return std::visit(ToJson{}, value.storage()); }

std::optional<Dictionary> parseJsonObject(std::string_view text, std::string& whyNot) {
    SettingsBuilder::Failure failure{};
    auto settings = parse(text, {}, failure, whyNot);
    if (failure != SettingsBuilder::Failure::numberOutOfRange) return settings;
    // Rare: only then is the text looked through for such numbers, and read
    // once more with each of them taken as an infinite real.
    std::string readable(text);
    const auto outOfRange = overwriteOutOfRangeNumbers(readable);
    return parse(readable, outOfRange, failure, whyNot);
}

}  // namespace lanterra::desktop
