/*
 * Builds the dialog on the first show() and reuses it afterwards; the QPointer becomes null if the
 * dialog is destroyed, so the next show() builds another.
 */
#include "platform/desktop/connect/ConnectToServer.h"

namespace lanterra::desktop {

ConnectToServer::ConnectToServer(platform::UserDefaults& defaults, ConnectToServerDialog::Mount mount)
    : defaults_(defaults), mount_(std::move(mount)) {}

ConnectToServer::~ConnectToServer() { delete dialog_.data(); }

void ConnectToServer::show() {
    if (!dialog_) dialog_ = new ConnectToServerDialog(RecentServers(defaults_), mount_);
    dialog_->bringToFront();
}

}  // namespace lanterra::desktop
