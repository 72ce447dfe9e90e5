/*
 * Looks up and sets environment variables in the process info's map; looking up a name that was
 * never set gives nothing.
 */
#include "platform/headless/services/HeadlessProcessInfo.h"

namespace lanterra::headless {

std::optional<std::string> HeadlessProcessInfo::environmentValue(const std::string& name) const {
    auto it = environment_.find(name);
    if (it == environment_.end()) return std::nullopt;
    return it->second;
}

void HeadlessProcessInfo::setEnvironmentValue(const std::string& name, std::optional<std::string> value) {
    // Setting nothing erases the name.
    if (value)
        environment_.insert_or_assign(name, std::move(*value));
    else
        environment_.erase(name);
}

}  // namespace lanterra::headless
