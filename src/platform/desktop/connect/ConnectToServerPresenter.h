#pragma once

#include <functional>

#include <QPointer>

#include "platform/values/Url.h"
#include "platform/services/UserDefaults.h"
#include "platform/desktop/connect/ConnectToServerDialog.h"

namespace lanterra::desktop {

// Opens the one Connect to Server dialog, or brings it forward when it is
// open already.
class ConnectToServerPresenter {
public:
    ConnectToServerPresenter(platform::UserDefaults& defaults, ConnectToServerDialog::Mount mount);
    ~ConnectToServerPresenter();
    ConnectToServerPresenter(const ConnectToServerPresenter&) = delete;
    ConnectToServerPresenter& operator=(const ConnectToServerPresenter&) = delete;

    // How the dialog lists the shares of a server typed alone.
    void setListShares(ConnectToServerDialog::ListShares listShares) { listShares_ = std::move(listShares); }

    void show();
    // The dialog while it exists.
    ConnectToServerDialog* dialog() const { return dialog_.data(); }

private:
    platform::UserDefaults& defaults_;
    ConnectToServerDialog::Mount mount_;
    ConnectToServerDialog::ListShares listShares_;
    QPointer<ConnectToServerDialog> dialog_;
};

}  // namespace lanterra::desktop
