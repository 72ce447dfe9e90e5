#include "platform/desktop/mounts/MountPasswordDialog.h"

#include "platform/text/Text.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace lanterra::desktop {

namespace {

constexpr int kMinimumWidthInCharacters = 56;

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // A wrapping label leaves its width to the layout, which picks a narrow
    // one and breaks even a short sentence before its last word; about 56
    // characters hold the server's usual lines whole. Set on the label, the
    // dialog's height is reckoned at that width too.
    label->setMinimumWidth(label->fontMetrics().averageCharWidth() * kMinimumWidthInCharacters);
    label->setText(text);
    return label;
}

// The widest a name shown in the dialog may be, in columns.
constexpr std::size_t kMaximumNameColumns = 60;

}  // namespace

QString MountPasswordDialog::refusalText(Refusal refusal) {
    switch (refusal) {
        case Refusal::credentials:
            return tr("The server did not accept the user name or password. Check them and try again.");
        case Refusal::guest:
            return tr("The server did not accept a guest connection. Sign in with a user name and password.");
        case Refusal::none:
            break;
    }
    return {};
}

MountPasswordDialog::MountPasswordDialog(const Request& request, Completion completion)
    : completion_(std::move(completion)) {
    // A server's name of any length must leave the dialog on the screen.
    const QString server = QString::fromStdString(
        platform::middleTruncated(request.server.toStdString(), kMaximumNameColumns));
    setWindowTitle(tr("Connect to %1").arg(server));
    setWindowModality(Qt::NonModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("lanterraMountPasswordDialog"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(plainLabel(tr("The server “%1” asks you to sign in.").arg(server), this));
    if (!request.message.isEmpty()) layout->addWidget(plainLabel(request.message, this));
    if (request.refusal != Refusal::none) {
        refusal_ = plainLabel(refusalText(request.refusal), this);
        refusal_->setObjectName(QStringLiteral("lanterraMountRefusal"));
        layout->addWidget(refusal_);
    }

    if (request.guestAllowed) {
        guest_ = new QCheckBox(tr("Connect as guest"), this);
        layout->addWidget(guest_);
    }

    auto* form = new QFormLayout;
    if (request.needsUser || request.userFixed) {
        user_ = new QLineEdit(request.user, this);
        user_->setReadOnly(!request.needsUser);
        form->addRow(tr("User name:"), user_);
    }
    if (request.needsDomain) {
        domain_ = new QLineEdit(request.domain, this);
        form->addRow(tr("Domain:"), domain_);
    }
    if (request.needsPassword) {
        password_ = new QLineEdit(this);
        password_->setEchoMode(QLineEdit::Password);
        form->addRow(tr("Password:"), password_);
    }
    layout->addLayout(form);

    if (request.offersRemember && password_) {
        remember_ = new QCheckBox(tr("Remember this password in the keyring"), this);
        layout->addWidget(remember_);
    }

    if (guest_) {
        connect(guest_, &QCheckBox::toggled, this, [this](bool guest) {
            for (QLineEdit* field : {user_, domain_, password_}) {
                if (field) field->setEnabled(!guest);
            }
            if (remember_) remember_->setEnabled(!guest);
        });
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Connect"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Answer answer;
        answer.guest = guest_ && guest_->isChecked();
        if (user_) answer.user = user_->text();
        if (domain_) answer.domain = domain_->text();
        if (password_) answer.password = password_->text();
        answer.remember = !answer.guest && remember_ && remember_->isChecked();
        if (password_) password_->clear();
        if (auto done = std::exchange(completion_, nullptr)) done(std::move(answer));
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Cancel, Escape and the window's close control all end here.
    connect(this, &QDialog::finished, this, [this] {
        if (auto done = std::exchange(completion_, nullptr)) done(std::nullopt);
    });
    layout->addWidget(buttons);

    if (user_ && !user_->isReadOnly() && request.user.isEmpty()) {
        user_->setFocus();
    } else if (password_) {
        password_->setFocus();
    }
}

MountPasswordDialog::~MountPasswordDialog() {
    // Closed by the window manager or destroyed with the application: that is
    // a cancel too, so the mount that waits for an answer ends.
    if (completion_) std::exchange(completion_, nullptr)(std::nullopt);
}

void MountPasswordDialog::dismiss() {
    completion_ = nullptr;
    reject();
}

}  // namespace lanterra::desktop
