#include "platform/desktop/services/system/StderrProcessLog.h"

#include <unistd.h>

#include "platform/text/Text.h"

namespace lanterra::desktop {

StderrProcessLog::StderrProcessLog(std::FILE* stream) : stream_(stream) {}

std::string StderrProcessLog::formatLine(int pid, std::string_view line) {
    std::string text = "Lanterra[" + std::to_string(pid) + "] ";
    text += platform::escapingControlCharacters(line);
    text += '\n';
    return text;
}

void StderrProcessLog::log(std::string_view line) {
    // One write per line, so lines from this process never interleave halfway.
    const std::string text = formatLine(static_cast<int>(::getpid()), line);
    std::fwrite(text.data(), 1, text.size(), stream_);
    std::fflush(stream_);
}

}  // namespace lanterra::desktop
