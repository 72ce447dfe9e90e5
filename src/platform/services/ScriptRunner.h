#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lanterra::platform {

// A value returned by a script: a string, a list of values, or nothing in
// particular (a descriptor without a string value).
class EventDescriptor {
public:
    static EventDescriptor null() { return EventDescriptor(); }
    static EventDescriptor string(std::string text);
    static EventDescriptor list(std::vector<EventDescriptor> items);

    // The descriptor as a list: a list as it is, a single value as a list of
    // one, nothing for the null descriptor.
    std::optional<EventDescriptor> coerceToList() const;
    // The number of items of a list; 0 for a string or the null descriptor.
    int numberOfItems() const;
    // Items are numbered from 1; nothing outside 1...numberOfItems().
    std::optional<EventDescriptor> descriptorAtIndex(int index) const;
    // The text of a string descriptor; nothing for a list or the null one.
    std::optional<std::string> stringValue() const;

private:
    enum class Kind { null, string, list };
    Kind kind_ = Kind::null;
    std::string text_;
    std::vector<EventDescriptor> items_;
};

// What a failed script reports.
struct ScriptErrorInfo {
    // Error numbers told apart by callers.
    static constexpr long userCancelled = -128;
    static constexpr long notPermitted = -1743;

    std::optional<long> errorNumber;
    std::string message;
    // The printed form of the whole record on one line, for log lines:
    // {NSAppleScriptErrorMessage = "..."; NSAppleScriptErrorNumber = -1743;}
    // An empty message and a missing number are left out.
    std::string description() const;
};

struct ScriptOutcome {
    std::optional<EventDescriptor> result;
    // Present exactly when the script failed.
    std::optional<ScriptErrorInfo> error;
};

// A compiled-on-demand script. Executing blocks until the script has
// finished, including its delays and any prompt it shows.
class AppleScript {
public:
    virtual ~AppleScript() = default;
    virtual const std::string& source() const = 0;
    virtual ScriptOutcome executeAndReturnError() = 0;
};

}  // namespace lanterra::platform
