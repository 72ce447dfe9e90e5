/*
 * Creates the dialog on the first show() and gives it the share lister and network list set before
 * that; setters called later do not reach a dialog that already exists. Each Connect goes through
 * mountTyped, which uses the program's handler when one is set and mount otherwise.
 */
#include "platform/desktop/connect/ConnectToServerPresenter.h"

#include <utility>

namespace lanterra::desktop {

ConnectToServerPresenter::ConnectToServerPresenter(platform::UserDefaults& defaults, ConnectToServerDialog::Mount mount)
    : defaults_(defaults), mount_(std::move(mount)) {}

ConnectToServerPresenter::~ConnectToServerPresenter() { delete dialog_.data(); }

void ConnectToServerPresenter::mountTyped(const platform::ServerAddress& address, std::function<void()> mounted) {
    if (!handler_) {
        mount_(address, std::move(mounted));
        return;
    }
    // The handler reports an outcome. Only mounted runs the dialog's callback, so any other
    // outcome leaves the address out of Recent Servers.
    handler_(address, [mounted = std::move(mounted)](platform::MountOutcome outcome, const std::optional<platform::Url>&) {
        if (mounted && outcome == platform::MountOutcome::mounted) mounted();
    });
}

void ConnectToServerPresenter::show() {
    if (!dialog_) {
        auto* dialog = new ConnectToServerDialog(RecentServers(defaults_),
                                                 [this](const platform::ServerAddress& address,
                                                        std::function<void()> mounted) {
                                                     mountTyped(address, std::move(mounted));
                                                 });
        dialog->setListShares(listShares_);
        dialog->setNetworkServers(networkServers_);
        dialog_ = dialog;
    }
    dialog_->bringToFront();
}

}  // namespace lanterra::desktop
