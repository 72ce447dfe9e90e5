#pragma once

#include <functional>

#include <QPointer>

#include "platform/Url.h"
#include "platform/UserDefaults.h"
#include "platform/desktop/connect/ConnectToServerDialog.h"

namespace lanterra::desktop {

// Opens the one Connect to Server dialog, or brings it forward when it is
// open already.
class ConnectToServer {
public:
    ConnectToServer(platform::UserDefaults& defaults, ConnectToServerDialog::Mount mount);
    ~ConnectToServer();
    ConnectToServer(const ConnectToServer&) = delete;
    ConnectToServer& operator=(const ConnectToServer&) = delete;

    void show();
    // The dialog while it exists.
    ConnectToServerDialog* dialog() const { return dialog_.data(); }

private:
    platform::UserDefaults& defaults_;
    ConnectToServerDialog::Mount mount_;
    QPointer<ConnectToServerDialog> dialog_;
};

}  // namespace lanterra::desktop
