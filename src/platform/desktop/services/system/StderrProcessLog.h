#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/services/ProcessLog.h"

namespace lanterra::desktop {

// The process log on the desktop: one line per call on standard error,
// "Lanterra[<pid>] <text>", with control characters in the text escaped so a
// file name cannot start a second line.
class StderrProcessLog final : public platform::ProcessLog {
public:
    // Writes to `stream` (standard error unless a test passes a file).
    explicit StderrProcessLog(std::FILE* stream = stderr);

    void log(std::string_view line) override;

    // The line as it is written, with its line break.
    static std::string formatLine(int pid, std::string_view line);

private:
    std::FILE* stream_;
};

}  // namespace lanterra::desktop
