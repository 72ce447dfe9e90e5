/*
 * Sends each log line to the event record as one "log" event, with control characters escaped.
 */
#include "platform/headless/services/HeadlessProcessLog.h"

#include "platform/text/Text.h"

namespace lanterra::headless {

void HeadlessProcessLog::log(std::string_view line) {
    record_.record("log", platform::escapingControlCharacters(line));
}

}  // namespace lanterra::headless
