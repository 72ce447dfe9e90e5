#pragma once

#include <functional>

#include <QDialog>

#include "platform/values/ServerAddress.h"
#include "platform/desktop/connect/RecentServers.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace lanterra::desktop {

// The desktop's Connect to Server dialog: a server address field (a share
// URL of any scheme mounted in this process, or a bare host for smb), the
// servers recently connected through it, Connect and Cancel. Connect hands
// the share address, with whatever user name and password were typed into
// it, to `mount`, and once the share has mounted remembers the address
// without its password; an address that is none is refused with the reason
// under the field. It is not modal: the utility keeps working while it is
// open.
class ConnectToServerDialog : public QDialog {
    Q_OBJECT

public:
    // Mounts `address`; `mounted` is to run once the share is mounted.
    using Mount = std::function<void(const platform::ServerAddress& address, std::function<void()> mounted)>;

    ConnectToServerDialog(RecentServers recent, Mount mount, QWidget* parent = nullptr);

    // Shows the dialog in front of every other window, with the keyboard in
    // the address field.
    void bringToFront();

    QLineEdit* addressField() const { return address_; }
    QListWidget* recentList() const { return recent_; }
    QPushButton* connectButton() const { return connect_; }
    QPushButton* cancelButton() const { return cancel_; }
    // Says why the typed address cannot be connected to; hidden otherwise.
    QLabel* problemLabel() const { return problem_; }

private:
    void connectToTypedAddress();
    void showProblem(platform::ServerAddressProblem problem);
    void showRecentServers();

    RecentServers recentServers_;
    Mount mount_;
    QLineEdit* address_ = nullptr;
    QListWidget* recent_ = nullptr;
    QPushButton* connect_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* problem_ = nullptr;
};

}  // namespace lanterra::desktop
