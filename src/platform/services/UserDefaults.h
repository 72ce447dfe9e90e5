#pragma once

#include <optional>
#include <string>

#include "platform/values/Value.h"

namespace lanterra::platform {

// The per-user store of the application's settings.
class UserDefaults {
public:
    virtual ~UserDefaults() = default;

    virtual std::optional<Value> object(const std::string& key) const = 0;
    virtual void setObject(const std::string& key, Value value) = 0;

    // The stored value when it is an array; nothing otherwise.
    std::optional<Array> array(const std::string& key) const;
    // The stored value when it is a string; nothing otherwise.
    std::optional<std::string> string(const std::string& key) const;
    // True for a stored true, a non-zero number, or the strings "YES",
    // "true" and "1" (any case); false otherwise and when nothing is stored.
    bool boolean(const std::string& key) const;
    void setBool(const std::string& key, bool value) { setObject(key, Value(value)); }
};

}  // namespace lanterra::platform
