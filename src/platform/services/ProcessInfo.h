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
};

}  // namespace lanterra::platform
