#pragma once

#include <optional>
#include <string>

#include "platform/values/Url.h"

namespace lanterra::desktop {

// What the user types as a server address in the Connect to Server dialog.
class ServerAddress {
public:
    // The share URL a typed address stands for: any scheme of a share that
    // is mounted in this process (isShareScheme), or a bare host (with a
    // path or a port, but no scheme) taken as smb. White space around it
    // is dropped. Nothing for anything else: another scheme, no host, text
    // that is no URL.
    static std::optional<platform::Url> shareUrl(const std::string& typed);
    // `url` as it may be remembered or shown: its password taken out, the
    // user name kept.
    static std::string withoutPassword(const platform::Url& url);
};

}  // namespace lanterra::desktop
