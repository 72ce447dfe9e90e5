/*
 * Simulates launching child processes. Every request is appended to the launch list and recorded
 * before its outcome is decided, and the two waiting variants build on launch, answering a
 * per-program exit status that defaults to 0.
 */
#include "platform/headless/services/HeadlessProcessLauncher.h"

namespace lanterra::headless {

std::optional<platform::Error> HeadlessProcessLauncher::launch(const std::string& executablePath,
                                                               const std::vector<std::string>& arguments) {
    launches_.push_back({executablePath, arguments});
    record_.record("launch", executablePath);
    // A failure set for this path takes precedence over the general one, which applies otherwise;
    // when neither is set, the launch succeeds.
    if (auto found = failures_.find(executablePath); found != failures_.end()) return found->second;
    return failure_;
}

std::optional<platform::Error> HeadlessProcessLauncher::launchWithTerminationHandler(
    const std::string& executablePath, const std::vector<std::string>& arguments, TerminationHandler onExit) {
    auto failure = launch(executablePath, arguments);
    // The handler runs synchronously, before this returns, and is skipped when the launch failed
    // or no handler was given.
    if (!failure && onExit) onExit(exitStatusOf(executablePath));
    return failure;
}

std::optional<int> HeadlessProcessLauncher::runAndWait(const std::string& executablePath,
                                                       const std::vector<std::string>& arguments) {
    if (launch(executablePath, arguments)) return std::nullopt;
    return exitStatusOf(executablePath);
}

int HeadlessProcessLauncher::exitStatusOf(const std::string& executablePath) const {
    auto found = exitStatuses_.find(executablePath);
    return found == exitStatuses_.end() ? 0 : found->second;
}

void HeadlessProcessLauncher::setLaunchFailureFor(const std::string& executablePath,
                                                  std::optional<platform::Error> failure) {
    if (failure) failures_.insert_or_assign(executablePath, std::move(*failure));
    else failures_.erase(executablePath);
}

}  // namespace lanterra::headless
