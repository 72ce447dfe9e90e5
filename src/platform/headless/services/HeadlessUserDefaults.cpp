/*
 * setObject replaces any earlier value for the key and records a "defaults.set" event naming it;
 * object() answers nothing for a key never stored or preset.
 */
#include "platform/headless/services/HeadlessUserDefaults.h"

namespace lanterra::headless {

std::optional<Value> HeadlessUserDefaults::object(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void HeadlessUserDefaults::setObject(const std::string& key, Value value) {
    values_.insert_or_assign(key, std::move(value));
    record_.record("defaults.set", key);
}

}  // namespace lanterra::headless
