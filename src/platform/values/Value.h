#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace lanterra::platform {

class Value;
using Array = std::vector<Value>;
using Dictionary = std::map<std::string, Value>;

// A property-list value as kept in the user defaults: a boolean, an integer,
// a real number, a string, an ordered array or a string-keyed dictionary.
// Each value keeps its type: a stored boolean never reads back as a number.
class Value {
public:
    using Storage = std::variant<bool, std::int64_t, double, std::string, Array, Dictionary>;

    Value(bool v) : storage_(v) {}
    Value(int v) : storage_(std::int64_t{v}) {}
    Value(std::int64_t v) : storage_(v) {}
    Value(double v) : storage_(v) {}
    Value(const char* v) : storage_(std::string(v)) {}
    Value(std::string v) : storage_(std::move(v)) {}
    Value(Array v) : storage_(std::move(v)) {}
    Value(Dictionary v) : storage_(std::move(v)) {}

    template <class T>
    bool is() const { return std::holds_alternative<T>(storage_); }
    // A pointer to the value when it holds a T, else null.
    template <class T>
    const T* as() const { return std::get_if<T>(&storage_); }

    const Storage& storage() const { return storage_; }
    bool operator==(const Value&) const = default;

private:
    Storage storage_;
};

}  // namespace lanterra::platform
