#include "platform/desktop/connect/ConnectToServerPresenter.h"

namespace lanterra::desktop {

ConnectToServerPresenter::ConnectToServerPresenter(platform::UserDefaults& defaults, ConnectToServerDialog::Mount mount)
    : defaults_(defaults), mount_(std::move(mount)) {}

ConnectToServerPresenter::~ConnectToServerPresenter() { delete dialog_.data(); }

void ConnectToServerPresenter::show() {
    if (!dialog_) {
        dialog_ = new ConnectToServerDialog(RecentServers(defaults_), mount_);
        dialog_->setListShares(listShares_);
    }
    dialog_->bringToFront();
}

}  // namespace lanterra::desktop
