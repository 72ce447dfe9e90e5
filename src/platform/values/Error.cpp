/*
 * Formats an Error as one log line, such as Error Domain=D Code=2 "msg" UserInfo={a=1, b=2}, with
 * details in the map's sorted key order and no UserInfo part when there are none.
 */
#include "platform/values/Error.h"

namespace lanterra::platform {

std::string Error::fullDescription() const {
    std::string text = "Error Domain=" + domain + " Code=" + std::to_string(code) + " \"" +
                       localizedDescription + "\"";
    if (!details.empty()) {
        text += " UserInfo={";
        bool first = true;
        for (const auto& [key, value] : details) {
            if (!first) text += ", ";
            first = false;
            text += key + "=" + value;
        }
        text += "}";
    }
    return text;
}

}  // namespace lanterra::platform
