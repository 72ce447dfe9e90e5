/*
 * Holds process facts that a test sets up and returns them unchanged through the ProcessInfo
 * interface; each setter replaces one value that the matching getter reads back.
 */
#pragma once

// The process: its identifier, environment, system version and instance
// lock, as a test sets them.

#include <map>
#include <optional>
#include <string>

#include "platform/services/ProcessInfo.h"

namespace lanterra::headless {

class HeadlessProcessInfo final : public platform::ProcessInfo {
public:
    int processIdentifier() const override { return pid_; }
    std::optional<std::string> environmentValue(const std::string& name) const override;
    platform::OperatingSystemVersion operatingSystemVersion() const override { return version_; }
    // No lock path is set by default, so this answers nothing until a test sets one.
    std::optional<std::string> instanceLockPath() const override { return lockPath_; }

    void setProcessIdentifier(int pid) { pid_ = pid; }
    void setEnvironmentValue(const std::string& name, std::optional<std::string> value);
    void setOperatingSystemVersion(platform::OperatingSystemVersion version) { version_ = version; }
    void setInstanceLockPath(std::optional<std::string> path) { lockPath_ = std::move(path); }

private:
    int pid_ = 812;
    // Starts empty: every name is unset until setEnvironmentValue gives it a value.
    std::map<std::string, std::string> environment_;
    platform::OperatingSystemVersion version_{14, 5, 0};
    std::optional<std::string> lockPath_;
};

}  // namespace lanterra::headless
