#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "platform/values/ServerAddress.h"
#include "platform/desktop/connect/NetworkServerList.h"
#include "platform/desktop/connect/RecentServers.h"
#include "platform/desktop/connect/ServerShareList.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace lanterra::desktop {

// The desktop's Connect to Server dialog: a server address field (a share
// URL of any scheme mounted in this process, or a bare host for smb), the
// servers recently connected through it, Connect and Cancel. Connect hands
// the share address, with whatever user name and password were typed into
// it, to `mount`, and once the share has mounted remembers the address
// without its password; an address that is none is refused with the reason
// under the field. A server alone (smb://server or a bare name) lists the
// server's shares in the dialog, to connect to one of them. While it is
// shown it lists the servers announcing file sharing on the local network;
// choosing one takes its address, as typing it would. It is not modal: the
// utility keeps working while it is open.
class ConnectToServerDialog : public QDialog {
    Q_OBJECT

public:
    // Mounts `address`; `mounted` is to run once the share is mounted.
    using Mount = std::function<void(const platform::ServerAddress& address, std::function<void()> mounted)>;

    // Lists the shares of a server.
    using ListShares =
        std::function<void(const platform::ServerAddress& server, ServerShareList::Completion completion)>;

    ConnectToServerDialog(RecentServers recent, Mount mount, QWidget* parent = nullptr);
    // Without `listShares` a server alone is mounted as it is.
    void setListShares(ListShares listShares) { listShares_ = std::move(listShares); }
    // Where the servers on the network come from while the dialog is shown
    // (it outlives the dialog); without one none are listed.
    void setNetworkServers(NetworkServerList* servers) { networkServers_ = servers; }

    // Shows the dialog in front of every other window, with the keyboard in
    // the address field.
    void bringToFront();

    QLineEdit* addressField() const { return address_; }
    QListWidget* recentList() const { return recent_; }
    QPushButton* connectButton() const { return connect_; }
    QPushButton* cancelButton() const { return cancel_; }
    // Says why the typed address cannot be connected to; hidden otherwise.
    QLabel* problemLabel() const { return problem_; }
    // Says that the server's shares are being looked for; hidden otherwise.
    QLabel* progressLabel() const { return progress_; }
    // The shares of the server typed, once they have been listed.
    QListWidget* shareList() const { return shares_; }
    // The servers announcing file sharing on the network, by name; hidden
    // while there are none.
    QListWidget* networkServerList() const { return network_; }

signals:
    // The servers on the network have been listed (again), maybe none.
    void networkServersListed();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showNetworkServers(const std::vector<NetworkServer>& servers);
    void useNetworkServer(const QListWidgetItem& item);
    void connectToTypedAddress();
    void listSharesOf(const platform::ServerAddress& server);
    void showShares(const ServerShareList::Result& result);
    void connectToShare(const QString& name);
    void hideShares();
    void showProblem(platform::ServerAddressProblem problem);
    void showRecentServers();

    RecentServers recentServers_;
    Mount mount_;
    ListShares listShares_;
    NetworkServerList* networkServers_ = nullptr;
    // The server whose shares are listed or being looked for.
    std::optional<platform::ServerAddress> server_;
    QLineEdit* address_ = nullptr;
    QListWidget* recent_ = nullptr;
    QPushButton* connect_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* problem_ = nullptr;
    QLabel* progress_ = nullptr;
    QLabel* sharesTitle_ = nullptr;
    QListWidget* shares_ = nullptr;
    QLabel* networkTitle_ = nullptr;
    QListWidget* network_ = nullptr;
};

}  // namespace lanterra::desktop
