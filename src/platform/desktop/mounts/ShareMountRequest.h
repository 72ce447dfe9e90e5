#pragma once

#include <optional>
#include <string>

#include "platform/values/Url.h"

namespace lanterra::desktop {

// A share URL taken apart for mounting it in this process: what GIO is
// given (never the password) and the credentials kept back to answer the
// server with when it asks.
struct ShareMountRequest {
    // The URL handed to GIO: the share URL with its password taken out. An
    // smb user name qualified by a domain is written "DOMAIN;user", the form
    // GVfs reads.
    std::string gioUri;
    // The share URL without any user information, for messages and log lines.
    std::string displayUri;
    // The server's host name, as the user wrote it (percent-decoded).
    std::string server;
    std::optional<std::string> user;
    std::optional<std::string> domain;
    std::optional<std::string> password;
};

// Whether `scheme` names a file-sharing protocol that is mounted in this
// process (smb, sftp, ftp, ftps, dav, davs, afp, nfs and their kin).
bool isShareScheme(const std::string& scheme);

// The request for a share URL; nothing when `url` is not one (another
// scheme, no host).
std::optional<ShareMountRequest> shareMountRequest(const platform::Url& url);

}  // namespace lanterra::desktop
