#pragma once

#include <string_view>

namespace lanterra::platform {

// The process log. Every call writes exactly one line, verbatim: the text is
// never used as a format, and control characters in it are escaped so it
// cannot become two lines.
class ProcessLog {
public:
    virtual ~ProcessLog() = default;
    virtual void log(std::string_view line) = 0;
};

}  // namespace lanterra::platform
