#pragma once

#include <functional>
#include <string>

#include "platform/values/Url.h"

namespace lanterra {

// Offers, at launch, to move the application bundle into the system
// Applications folder when it runs from anywhere else; on acceptance copies
// it there (with administrator rights where needed), and hands over to the
// new copy once this process has ended.
namespace MoveToApplicationsFolder {

// Set to true when the user asked not to be offered the move again.
inline const std::string alertSuppressKey = "moveToApplicationsFolderAlertSuppress";

// Receives the URL of the installed copy.
using OnDidInstall = std::function<void(const platform::Url&)>;

// The whole sequence: the checks (never inside an app sandbox; not when the
// user asked not to be asked again, unless `force`; not from inside the
// Applications folder; not without one), the offer, the install, and the
// relaunch from the new copy. A failed install with administrator rights
// ends the application when `authFailureTerminatesApp`, else shows the
// error alert; `onDidInstall` hears of a successful install before the
// hand-off.
void moveIfNecessary(bool force = false, bool authFailureTerminatesApp = true, OnDidInstall onDidInstall = {});

// Whether `url` lies under the system Applications folder: a plain prefix
// test of its standardised path against the folder's path.
bool isInApplicationsFolder(const platform::Url& url);

}  // namespace MoveToApplicationsFolder
}  // namespace lanterra
