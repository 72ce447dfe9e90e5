#include "platform/desktop/services/files/PosixError.h"

#include <cstring>

namespace lanterra::desktop {

platform::Error posixError(int errorNumber, const std::string& path) {
    platform::Error error;
    error.domain = "NSPOSIXErrorDomain";
    error.code = errorNumber;
    // strerror_r in its GNU form may return a static string instead of
    // filling the buffer, so its result is what counts.
    char buffer[256];
    error.localizedDescription = strerror_r(errorNumber, buffer, sizeof buffer);
    error.details.emplace("NSFilePath", path);
    return error;
}

}  // namespace lanterra::desktop
