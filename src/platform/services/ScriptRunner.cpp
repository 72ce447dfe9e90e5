/*
 * Builds and reads script result values, and prints a script error record as one log line. A value
 * is a string, a list or null: the factory functions set the kind and fill only the member that
 * kind uses. The readers check the kind first and give nothing, or zero items, for any other kind.
 */
#include "platform/services/ScriptRunner.h"

namespace lanterra::platform {

EventDescriptor EventDescriptor::string(std::string text) {
    EventDescriptor descriptor;
    descriptor.kind_ = Kind::string;
    descriptor.text_ = std::move(text);
    return descriptor;
}

EventDescriptor EventDescriptor::list(std::vector<EventDescriptor> items) {
    EventDescriptor descriptor;
    descriptor.kind_ = Kind::list;
    descriptor.items_ = std::move(items);
    return descriptor;
}

std::optional<EventDescriptor> EventDescriptor::coerceToList() const {
    switch (kind_) {
        case Kind::list: return *this;
        // A string becomes a list holding a copy of itself as its only item, so callers can walk a
        // single result and a list the same way.
        case Kind::string: return list({*this});
        case Kind::null: break;
    }
    return std::nullopt;
}

int EventDescriptor::numberOfItems() const {
    return kind_ == Kind::list ? static_cast<int>(items_.size()) : 0;
}

std::optional<EventDescriptor> EventDescriptor::descriptorAtIndex(int index) const {
    // Indexing starts at 1: for a list of three items, index 1 reads items_[0], and indexes 0 and
    // 4 give nothing.
    if (kind_ != Kind::list || index < 1 || index > numberOfItems()) return std::nullopt;
    return items_[static_cast<size_t>(index - 1)];
}

std::optional<std::string> EventDescriptor::stringValue() const {
    if (kind_ != Kind::string) return std::nullopt;
    return text_;
}

std::string ScriptErrorInfo::description() const {
    // Written like the dictionary the script engine reports, on one line,
    // with its keys in order; absent entries are left out.
    std::string text = "{";
    if (!message.empty()) {
        text += "NSAppleScriptErrorMessage = \"";
        for (char c : message) {
            // A message such as say "hi" prints as say \"hi\", so its quotes cannot end the quoted
            // value early.
            if (c == '"' || c == '\\') text += '\\';
            text += c;
        }
        text += "\";";
    }
    if (errorNumber) {
        // The space goes in only after a message, so a record with a number alone prints as
        // {NSAppleScriptErrorNumber = -128;}.
        if (text.size() > 1) text += ' ';
        text += "NSAppleScriptErrorNumber = " + std::to_string(*errorNumber) + ";";
    }
    text += "}";
    return text;
}

}  // namespace lanterra::platform
