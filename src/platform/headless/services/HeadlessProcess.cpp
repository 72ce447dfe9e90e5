/*
 * Records log lines with control characters escaped, and keeps environment variables in a map
 * where setting nothing removes the name.
 */
#include "platform/headless/services/HeadlessProcess.h"

#include "platform/text/Text.h"

namespace lanterra::headless {

void HeadlessProcessLog::log(std::string_view line) {
    record_.record("log", platform::escapingControlCharacters(line));
}

std::optional<std::string> HeadlessProcessInfo::environmentValue(const std::string& name) const {
    auto it = environment_.find(name);
    if (it == environment_.end()) return std::nullopt;
    return it->second;
}

void HeadlessProcessInfo::setEnvironmentValue(const std::string& name, std::optional<std::string> value) {
    // An absent value erases the entry, so a later lookup answers nothing rather than an empty
    // string.
    if (value)
        environment_.insert_or_assign(name, std::move(*value));
    else
        environment_.erase(name);
}

}  // namespace lanterra::headless
