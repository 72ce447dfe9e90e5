#pragma once

#include <string>

#include "platform/values/Error.h"

namespace lanterra::desktop {

// The error for a failed POSIX call on `path`: domain "NSPOSIXErrorDomain",
// the errno value as its code, the system's text for it ("Permission denied")
// as its message, and the path under "NSFilePath".
platform::Error posixError(int errorNumber, const std::string& path);

}  // namespace lanterra::desktop
