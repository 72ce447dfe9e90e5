#pragma once

// The process's log, recorded.

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/EventRecord.h"
#include "platform/services/ProcessLog.h"

namespace lanterra::headless {

class HeadlessProcessLog final : public platform::ProcessLog {
public:
    explicit HeadlessProcessLog(EventRecord& record) : record_(record) {}
    // Records one "log" event with control characters escaped, as the real
    // log writes them.
    void log(std::string_view line) override;
    // Every line logged, in order, as the log holds it.
    std::vector<std::string> lines() const { return record_.details("log"); }

private:
    EventRecord& record_;
};

}  // namespace lanterra::headless
