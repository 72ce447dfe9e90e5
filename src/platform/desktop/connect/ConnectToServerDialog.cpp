/*
 * Builds every widget once in the constructor and sends each way of picking an address into
 * connectToTypedAddress: Connect, Enter, activating a recent or network server, or choosing a
 * share. That method parses the field. A problem is shown under the field, a server alone goes to
 * the share lister when one is set, and any other address is handed to mount after the field is
 * cleared and the dialog accepted. Share listing and network discovery answer later through
 * callbacks that hold a QPointer to the dialog, so an answer that arrives after the dialog is gone
 * is dropped. Discovery runs only between showEvent and hideEvent.
 */
#include "platform/desktop/connect/ConnectToServerDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "platform/desktop/windows/TextStyles.h"

namespace lanterra::desktop {

namespace {

// Plain text makes server names and messages containing < or & show as typed rather than as rich
// text, and wrapping keeps long messages inside the dialog's width.
QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

ConnectToServerDialog::ConnectToServerDialog(RecentServers recent, Mount mount, QWidget* parent)
    : QDialog(parent), recentServers_(recent), mount_(std::move(mount)) {
    setWindowTitle(tr("Connect to Server"));
    setWindowModality(Qt::NonModal);
    setObjectName(QStringLiteral("lanterraConnectToServerDialog"));
    setMinimumWidth(460);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(plainLabel(tr("Server address:"), this));
    address_ = new QLineEdit(this);
    address_->setPlaceholderText(tr("smb://server/share, or a server name"));
    layout->addWidget(address_);
    problem_ = plainLabel(QString(), this);
    // The red is set on a copy of the label's own palette, so every other role still follows the
    // current style.
    QPalette warning = problem_->palette();
    warning.setColor(QPalette::WindowText, TextStyles::color(platform::ColorRole::systemRed, warning));
    problem_->setPalette(warning);
    problem_->hide();
    layout->addWidget(problem_);
    progress_ = plainLabel(QString(), this);
    progress_->hide();
    layout->addWidget(progress_);
    sharesTitle_ = plainLabel(QString(), this);
    sharesTitle_->hide();
    layout->addWidget(sharesTitle_);
    shares_ = new QListWidget(this);
    shares_->setSelectionMode(QAbstractItemView::SingleSelection);
    shares_->hide();
    layout->addWidget(shares_);
    // Activating a share (double-click or Enter) connects at once; a single click only selects it,
    // and Connect then picks up that selection through connectToTypedAddress.
    connect(shares_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { connectToShare(item->text()); });

    networkTitle_ = plainLabel(tr("Servers on the network:"), this);
    networkTitle_->hide();
    layout->addWidget(networkTitle_);
    network_ = new QListWidget(this);
    network_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A few rows; more scroll.
    network_->setMaximumHeight(network_->fontMetrics().height() * 6);
    network_->hide();
    layout->addWidget(network_);
    // A click only copies the server's address into the field; activating also connects, so a
    // double-click works like choosing and then pressing Connect.
    connect(network_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { useNetworkServer(*item); });
    connect(network_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        useNetworkServer(*item);
        connectToTypedAddress();
    });

    layout->addWidget(plainLabel(tr("Recent servers:"), this));
    recent_ = new QListWidget(this);
    recent_->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(recent_);
    // Filling the field with setText does not emit textEdited, so the stale problem is hidden here
    // by hand.
    connect(recent_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        address_->setText(item->text());
        problem_->hide();
    });
    connect(recent_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        address_->setText(item->text());
        connectToTypedAddress();
    });

    auto* buttons = new QDialogButtonBox(this);
    connect_ = buttons->addButton(tr("Connect"), QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton(QDialogButtonBox::Cancel);
    // As the default button, Connect is pressed by Enter in the address field, which makes Enter
    // run connectToTypedAddress.
    connect_->setDefault(true);
    layout->addWidget(buttons);
    connect(connect_, &QPushButton::clicked, this, &ConnectToServerDialog::connectToTypedAddress);
    // reject() hides the dialog, and hideEvent then stops network discovery.
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited fires only on the user's own edits, not on setText, so these two links react to
    // typing; the code's own setText calls hide the problem and the shares by hand.
    connect(address_, &QLineEdit::textEdited, problem_, &QWidget::hide);
    connect(address_, &QLineEdit::textEdited, this, &ConnectToServerDialog::hideShares);

    showRecentServers();
}

void ConnectToServerDialog::bringToFront() {
    // Refilled on each showing, because a mount that finished since the last showing may have
    // added an address to the stored list.
    showRecentServers();
    show();
    raise();
    activateWindow();
    // With the old text selected, the first key typed replaces it.
    address_->setFocus(Qt::ActiveWindowFocusReason);
    address_->selectAll();
}

void ConnectToServerDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!networkServers_) return;
    // NetworkServerList::watch stops any earlier watch first, so showing again never leaves two
    // watches reporting to the dialog.
    networkServers_->watch([dialog = QPointer<ConnectToServerDialog>(this)](const std::vector<NetworkServer>& servers) {
        if (dialog) dialog->showNetworkServers(servers);
    });
}

void ConnectToServerDialog::hideEvent(QHideEvent* event) {
    // Stopping on hide means a hidden dialog receives no listings, and the watch's directory
    // monitor is cancelled.
    if (networkServers_) networkServers_->stop();
    QDialog::hideEvent(event);
}

void ConnectToServerDialog::showNetworkServers(const std::vector<NetworkServer>& servers) {
    // The server chosen stays chosen when the list changes around it.
    const QListWidgetItem* current = network_->currentItem();
    // The choice is kept by address, not by row or pointer: clear() deletes the items, and rows
    // shift. Example: with B chosen in [A, B], a new list [C, B, A] selects B again at row 1; if B
    // is gone, nothing is current.
    const QString chosen = current ? current->data(Qt::UserRole).toString() : QString();
    network_->clear();
    for (const auto& server : servers) {
        const QString address = QString::fromStdString(server.address);
        auto* item = new QListWidgetItem(QString::fromStdString(server.name), network_);
        item->setData(Qt::UserRole, address);
        item->setToolTip(address);
        if (!chosen.isEmpty() && address == chosen) network_->setCurrentItem(item);
    }
    // A failed discovery reports an empty list, so it hides the list and its title the same way an
    // empty network does.
    network_->setVisible(!servers.empty());
    networkTitle_->setVisible(!servers.empty());
    emit networkServersListed();
}

void ConnectToServerDialog::useNetworkServer(const QListWidgetItem& item) {
    // The field takes the stored address, not the name shown. setText emits no textEdited, so the
    // problem and the shares are hidden by hand.
    address_->setText(item.data(Qt::UserRole).toString());
    problem_->hide();
    hideShares();
}

void ConnectToServerDialog::showRecentServers() {
    recent_->clear();
    // addresses() reads the stored list each time and leaves out any password.
    for (const auto& address : recentServers_.addresses()) recent_->addItem(QString::fromStdString(address));
}

void ConnectToServerDialog::connectToTypedAddress() {
    // A visible shares list with a selection takes priority over the field, so Connect or Enter
    // after a listing connects to the chosen share. connectToShare hides the list before it calls
    // back here, so this branch is not taken twice.
    if (shares_->isVisible() && shares_->currentItem()) {
        connectToShare(shares_->currentItem()->text());
        return;
    }
    // Text without a scheme is taken as an smb server.
    auto parsed = platform::ServerAddress::parse(address_->text().toStdString(),
                                                 platform::ServerAddress::BareServer::smb);
    if (const auto* problem = std::get_if<platform::ServerAddressProblem>(&parsed)) {
        showProblem(*problem);
        return;
    }
    const auto& address = std::get<platform::ServerAddress>(parsed);
    // A server without a share is listed for its shares when a lister is set; without one it falls
    // through and is mounted as it is.
    if (listShares_ && ServerShareList::namesServerOnly(address)) {
        listSharesOf(address);
        return;
    }
    // Remembered once it has mounted, so a failed connect is not offered
    // again; what is kept for that holds no password.
    auto remembered = platform::ServerAddress::from(address.withoutPassword().string());
    // The callback captures its own RecentServers copy rather than this, so it does not reach into
    // the dialog when the mount finishes later.
    RecentServers recent = recentServers_;
    // The password the address carried goes to the mount alone.
    address_->clear();
    problem_->hide();
    // The dialog is accepted before mounting, so it hides even though the mount finishes later
    // through the callback.
    accept();
    mount_(address, [recent, remembered]() mutable {
        if (remembered) recent.remember(*remembered);
    });
}

void ConnectToServerDialog::listSharesOf(const platform::ServerAddress& server) {
    // showShares only appends, so clearing here keeps an earlier server's shares out of this
    // server's list.
    hideShares();
    problem_->hide();
    // Recorded before the request, so showShares can name the host and connectToShare can build a
    // share address from it.
    server_ = server;
    const QString host = QString::fromStdString(server.host());
    progress_->setText(tr("Looking for the shares on %1…").arg(host));
    progress_->show();
    // Connect stays disabled until showShares answers, which keeps a second listing from starting
    // while the first runs.
    connect_->setEnabled(false);
    listShares_(server, [dialog = QPointer<ConnectToServerDialog>(this)](ServerShareList::Result result) {
        if (dialog) dialog->showShares(result);
    });
}

void ConnectToServerDialog::showShares(const ServerShareList::Result& result) {
    progress_->hide();
    connect_->setEnabled(true);
    // Without a recorded server there is no host to name and no base for a share address, so the
    // result is dropped.
    if (!server_) return;
    const QString host = QString::fromStdString(server_->host());
    if (!result.listed) {
        // A failed mount of the server has been told in a notice already.
        if (!result.problem.empty()) {
            problem_->setText(tr("The shares of %1 could not be listed: %2")
                                  .arg(host, QString::fromStdString(result.problem)));
            problem_->show();
        }
        return;
    }
    if (result.shares.empty()) {
        problem_->setText(tr("%1 offers no shares to connect to. Type the address of a share, as in "
                             "smb://%1/share.").arg(host));
        problem_->show();
        return;
    }
    sharesTitle_->setText(tr("Shares on %1 (choose one and connect):").arg(host));
    for (const auto& name : result.shares) shares_->addItem(QString::fromStdString(name));
    // With the first share selected, Connect or Enter works at once through connectToTypedAddress.
    shares_->setCurrentRow(0);
    sharesTitle_->show();
    shares_->show();
    // Focus moves to the list, so arrow keys and Enter act on the shares.
    shares_->setFocus(Qt::OtherFocusReason);
}

void ConnectToServerDialog::connectToShare(const QString& name) {
    if (!server_) return;
    // The full share address is built from the recorded server and the share name. Hiding the list
    // next makes connectToTypedAddress parse the field instead of taking the list's selection
    // again.
    address_->setText(QString::fromStdString(ServerShareList::shareAddress(*server_, name.toStdString())));
    hideShares();
    connectToTypedAddress();
}

void ConnectToServerDialog::hideShares() {
    // Clearing as well as hiding makes the list's current item null, so connectToTypedAddress
    // cannot use an old share.
    shares_->clear();
    shares_->hide();
    sharesTitle_->hide();
}

void ConnectToServerDialog::showProblem(platform::ServerAddressProblem problem) {
    // Never the typed text: it may hold a password.
    QString text;
    switch (problem) {
        case platform::ServerAddressProblem::empty:
            text = tr("Type the address of a server, for example smb://server/share, or a server name.");
            break;
        case platform::ServerAddressProblem::noScheme:
        // Both cases get one message, which names the schemes accepted.
        case platform::ServerAddressProblem::unsupportedScheme:
            text = tr("Lanterra connects to smb, afp, nfs, sftp, ftp, ftps, dav and davs servers: type "
                      "smb://server/share, another share URL, or a server name.");
            break;
        case platform::ServerAddressProblem::noServer:
            text = tr("The address names no server: after the protocol come two slashes and the server, as in "
                      "smb://server/share.");
            break;
        case platform::ServerAddressProblem::badPort:
            text = tr("The port after the server and a colon must be a number from 1 to 65535, as in "
                      "smb://server:445/share.");
            break;
        case platform::ServerAddressProblem::notAUrl:
            text = tr("The address holds characters it cannot hold as they are: write a space as %20, as in "
                      "smb://server/My%20Share.");
            break;
    }
    problem_->setText(text);
    problem_->show();
}

}  // namespace lanterra::desktop
