/*
 * Records each launch request in the launcher's own list and in the shared event record, then
 * reports whatever failure a test set, or none.
 */
#include "platform/headless/HeadlessProcessLauncher.h"

namespace lanterra::headless {

std::optional<platform::Error> HeadlessProcessLauncher::launch(const std::string& executablePath,
                                                               const std::vector<std::string>& arguments) {
    launches_.push_back({executablePath, arguments});
    record_.record("launch", executablePath);
    return failure_;
}

}  // namespace lanterra::headless
