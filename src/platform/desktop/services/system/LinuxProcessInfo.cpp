/*
 * Answers process queries from the C library and the kernel, taking the operating-system version
 * from the release string that uname reports.
 */
#include "platform/desktop/services/system/LinuxProcessInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

namespace lanterra::desktop {

int LinuxProcessInfo::processIdentifier() const { return static_cast<int>(::getpid()); }

std::optional<std::string> LinuxProcessInfo::environmentValue(const std::string& name) const {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

platform::OperatingSystemVersion LinuxProcessInfo::operatingSystemVersion() const {
    struct utsname names {};
    // If uname fails, a default-constructed version is returned.
    if (::uname(&names) != 0) return {};
    return parseRelease(names.release);
}

platform::OperatingSystemVersion LinuxProcessInfo::parseRelease(std::string_view release) {
    int parts[3] = {0, 0, 0};
    size_t position = 0;
    for (int index = 0; index < 3; ++index) {
        if (position >= release.size() || !std::isdigit(static_cast<unsigned char>(release[position])))
            break;
        int number = 0;
        while (position < release.size() && std::isdigit(static_cast<unsigned char>(release[position]))) {
            // Digits past the point where the number reaches 100000 are skipped, which keeps it
            // below a million and far from int overflow.
            if (number < 100000) number = number * 10 + (release[position] - '0');
            ++position;
        }
        parts[index] = number;
        // Only a dot continues the version; "-18-amd64" and the like end it.
        if (position >= release.size() || release[position] != '.') break;
        ++position;
    }
    // "5.15" gives 5.15.0 and "abc" gives 0.0.0, since parsing stops at the first part that does
    // not start with a digit.
    return {parts[0], parts[1], parts[2]};
}

}  // namespace lanterra::desktop
