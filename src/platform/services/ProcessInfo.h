#pragma once

#include <optional>
#include <string>

namespace lanterra::platform {

struct OperatingSystemVersion {
    int majorVersion = 0;
    int minorVersion = 0;
    int patchVersion = 0;
};

class ProcessInfo {
public:
    virtual ~ProcessInfo() = default;
    virtual int processIdentifier() const = 0;
    virtual std::optional<std::string> environmentValue(const std::string& name) const = 0;
    virtual OperatingSystemVersion operatingSystemVersion() const = 0;
    // The file on which this process, as the one running instance, holds an
    // exclusive lock (flock), let go as soon as it is asked to end: a new
    // instance may start once the lock is free, even while this process is
    // still on its way out. Nothing where the system keeps no such lock.
    virtual std::optional<std::string> instanceLockPath() const { return std::nullopt; }
};

}  // namespace lanterra::platform
