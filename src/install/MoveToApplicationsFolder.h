#pragma once

#include <functional>
#include <string>

#include "platform/Url.h"

namespace lanterra {

// Offers, at launch, to move the application bundle into the system
// Applications folder when it runs from anywhere else.
namespace MoveToApplicationsFolder {

// Set to true when the user asked not to be offered the move again.
inline const std::string alertSuppressKey = "moveToApplicationsFolderAlertSuppress";

// Receives the URL of the installed copy.
using OnDidInstall = std::function<void(const platform::Url&)>;

// Makes the checks that decide whether the move is offered: never inside an
// app sandbox, and not when the user asked not to be asked again (unless
// `force`). The offer itself, the copy and the relaunch are not built yet:
// after the checks it returns without offering.
void moveIfNecessary(bool force, bool authFailureTerminatesApp, OnDidInstall onDidInstall);

}  // namespace MoveToApplicationsFolder
}  // namespace lanterra
