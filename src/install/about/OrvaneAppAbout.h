#pragma once

#include <functional>
#include <string>

#include "platform/values/Url.h"

namespace lanterra {

// The About panel: a modal alert with the version, the build and the notice
// from the bundle's information, the product logo as a link to the
// introduction page, and optionally a button that starts an update check.
namespace OrvaneAppAbout {

// The logo strip is this high; the logo is scaled to the button's height.
inline constexpr double logoHeight = 34;
inline constexpr double logoMargin = 4;

// Shows the panel titled `appName` and returns when it is closed. The logo
// opens `introURL`; a second button runs `checkForUpdates` when one is
// given.
void show(const std::string& appName, const platform::Url& introURL, std::function<void()> checkForUpdates);

}  // namespace OrvaneAppAbout
}  // namespace lanterra
