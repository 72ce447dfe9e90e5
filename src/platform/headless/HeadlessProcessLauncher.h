#pragma once

// Child processes that are only recorded, never started; a test can make
// every launch fail.

#include <optional>
#include <string>
#include <vector>

#include "platform/ProcessLauncher.h"
#include "platform/headless/EventRecord.h"
#include "platform/headless/HeadlessPlatform.h"

namespace lanterra::headless {

class HeadlessProcessLauncher final : public platform::ProcessLauncher {
public:
    explicit HeadlessProcessLauncher(EventRecord& record) : record_(record) {}

    // Records a "launch" event (the executable's path) and the whole launch;
    // answers the failure a test set, if any.
    std::optional<platform::Error> launch(const std::string& executablePath,
                                          const std::vector<std::string>& arguments) override;
    std::string applicationOpenerPath() const override { return openerPath_; }

    void setLaunchFailure(std::optional<platform::Error> failure) { failure_ = std::move(failure); }
    void setApplicationOpenerPath(std::string path) { openerPath_ = std::move(path); }
    // Every launch asked for, also the failed ones, in order.
    const std::vector<LaunchedProcess>& launches() const { return launches_; }

private:
    EventRecord& record_;
    std::optional<platform::Error> failure_;
    std::string openerPath_ = "/usr/bin/open";
    std::vector<LaunchedProcess> launches_;
};

}  // namespace lanterra::headless
