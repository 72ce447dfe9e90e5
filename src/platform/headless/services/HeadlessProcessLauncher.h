#pragma once

// Child processes that are only recorded, never started; a test can make
// every launch fail.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ProcessLauncher.h"
#include "platform/headless/EventRecord.h"
#include "platform/headless/services/LaunchedProcess.h"

namespace lanterra::headless {

class HeadlessProcessLauncher final : public platform::ProcessLauncher {
public:
    explicit HeadlessProcessLauncher(EventRecord& record) : record_(record) {}

    // Records a "launch" event (the executable's path) and the whole launch;
    // answers the failure a test set, if any.
    std::optional<platform::Error> launch(const std::string& executablePath,
                                          const std::vector<std::string>& arguments) override;
    // As launch(); a started child ends at once with the status set for its
    // program (0 unless set), and `onExit` hears it before this returns.
    std::optional<platform::Error> launchWithTerminationHandler(const std::string& executablePath,
                                                                const std::vector<std::string>& arguments,
                                                                TerminationHandler onExit) override;
    // As launch(); the status set for the program, nothing when it fails.
    std::optional<int> runAndWait(const std::string& executablePath,
                                  const std::vector<std::string>& arguments) override;
    std::string applicationOpenerPath() const override { return openerPath_; }

    void setExitStatus(const std::string& executablePath, int status) { exitStatuses_[executablePath] = status; }
    // Launches of this program fail with `failure` (nothing: they succeed).
    void setLaunchFailureFor(const std::string& executablePath, std::optional<platform::Error> failure);

    void setLaunchFailure(std::optional<platform::Error> failure) { failure_ = std::move(failure); }
    void setApplicationOpenerPath(std::string path) { openerPath_ = std::move(path); }
    // Every launch asked for, also the failed ones, in order.
    const std::vector<LaunchedProcess>& launches() const { return launches_; }

private:
    int exitStatusOf(const std::string& executablePath) const;

    EventRecord& record_;
    std::optional<platform::Error> failure_;
    std::string openerPath_ = "/usr/bin/open";
    std::vector<LaunchedProcess> launches_;
    std::map<std::string, int> exitStatuses_;
    std::map<std::string, platform::Error> failures_;
};

}  // namespace lanterra::headless
