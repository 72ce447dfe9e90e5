#pragma once

#include <functional>

#include <QPointer>

#include "platform/services/ConnectToServerRequests.h"
#include "platform/services/UserDefaults.h"
#include "platform/values/Url.h"
#include "platform/desktop/connect/ConnectToServerDialog.h"

namespace lanterra::desktop {

// Opens the one Connect to Server dialog, or brings it forward when it is
// open already. What the dialog connects to goes to the program's handler,
// or to `mount` while the program has set none.
class ConnectToServerPresenter final : public platform::ConnectToServerRequests {
public:
    ConnectToServerPresenter(platform::UserDefaults& defaults, ConnectToServerDialog::Mount mount);
    ~ConnectToServerPresenter() override;
    ConnectToServerPresenter(const ConnectToServerPresenter&) = delete;
    ConnectToServerPresenter& operator=(const ConnectToServerPresenter&) = delete;

    // How the dialog lists the shares of a server typed alone.
    void setListShares(ConnectToServerDialog::ListShares listShares) { listShares_ = std::move(listShares); }
    // Where the dialog finds the servers on the network (outlives the presenter).
    void setNetworkServers(NetworkServerList* servers) { networkServers_ = servers; }

    void show();
    void setHandler(Handler handler) override { handler_ = std::move(handler); }
    // The dialog while it exists.
    ConnectToServerDialog* dialog() const { return dialog_.data(); }

private:
    // Connect clicked in the dialog.
    void mountTyped(const platform::ServerAddress& address, std::function<void()> mounted);

    platform::UserDefaults& defaults_;
    ConnectToServerDialog::Mount mount_;
    ConnectToServerDialog::ListShares listShares_;
    NetworkServerList* networkServers_ = nullptr;
    Handler handler_;
    QPointer<ConnectToServerDialog> dialog_;
};

}  // namespace lanterra::desktop
