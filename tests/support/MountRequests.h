#pragma once

// The shares the program asked the in-memory workspace to mount, as short
// texts: "user at URL", or the URL alone without a user name.

#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/services/HeadlessWorkspace.h"

namespace lanterra::testsupport {

// Every share the program asked to mount, in order.
inline const std::vector<platform::MountRequest>& mountRequests(headless::HeadlessPlatform& platform) {
    return dynamic_cast<headless::HeadlessWorkspace&>(platform.workspace()).mountRequests();
}

inline std::vector<std::string> describeMounts(headless::HeadlessPlatform& platform) {
    std::vector<std::string> texts;
    for (const auto& request : mountRequests(platform))
        texts.push_back(request.user.empty() ? request.url.string() : request.user + " at " + request.url.string());
    return texts;
}

}  // namespace lanterra::testsupport
