#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/services/ProcessInfo.h"

namespace lanterra::desktop {

// This process: its id, its environment, and the version of the running
// kernel as the operating-system version.
class LinuxProcessInfo final : public platform::ProcessInfo {
public:
    int processIdentifier() const override;
    std::optional<std::string> environmentValue(const std::string& name) const override;
    platform::OperatingSystemVersion operatingSystemVersion() const override;
    std::optional<std::string> instanceLockPath() const override { return lockPath_; }

    // Set once this process holds the single-instance lock at `path`.
    void setInstanceLockPath(std::optional<std::string> path) { lockPath_ = std::move(path); }

    // The leading "major.minor.patch" numbers of a kernel release such as
    // "6.1.0-18-amd64"; missing parts are 0.
    static platform::OperatingSystemVersion parseRelease(std::string_view release);

private:
    std::optional<std::string> lockPath_;
};

}  // namespace lanterra::desktop
