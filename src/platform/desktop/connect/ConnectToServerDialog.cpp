#include "platform/desktop/connect/ConnectToServerDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "platform/desktop/connect/ServerAddress.h"
#include "platform/desktop/windows/TextStyles.h"

namespace lanterra::desktop {

namespace {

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
    QPalette warning = problem_->palette();
    warning.setColor(QPalette::WindowText, TextStyles::color(platform::ColorRole::systemRed, warning));
    problem_->setPalette(warning);
    problem_->hide();
    layout->addWidget(problem_);

    layout->addWidget(plainLabel(tr("Recent servers:"), this));
    recent_ = new QListWidget(this);
    recent_->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(recent_);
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
    connect_->setDefault(true);
    layout->addWidget(buttons);
    connect(connect_, &QPushButton::clicked, this, &ConnectToServerDialog::connectToTypedAddress);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(address_, &QLineEdit::textEdited, problem_, &QWidget::hide);

    showRecentServers();
}

void ConnectToServerDialog::bringToFront() {
    showRecentServers();
    show();
    raise();
    activateWindow();
    address_->setFocus(Qt::ActiveWindowFocusReason);
    address_->selectAll();
}

void ConnectToServerDialog::showRecentServers() {
    recent_->clear();
    for (const auto& address : recentServers_.addresses()) recent_->addItem(QString::fromStdString(address));
}

void ConnectToServerDialog::connectToTypedAddress() {
    const auto url = ServerAddress::shareUrl(address_->text().toStdString());
    if (!url) {
        problem_->setText(tr("This is not the address of a server: type smb://server/share, another share URL "
                             "(sftp, ftp, dav, afp, nfs…), or a server name."));
        problem_->show();
        return;
    }
    recentServers_.remember(*url);
    // The password the address carried goes to the mount alone.
    address_->clear();
    problem_->hide();
    accept();
    mount_(*url);
}

}  // namespace lanterra::desktop
