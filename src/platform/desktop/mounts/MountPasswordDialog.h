#pragma once

#include <functional>
#include <optional>

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;

namespace lanterra::desktop {

// Asks for what a server wants before it mounts a share: user name, domain
// (smb), password, or a guest connection when the server allows one. It is
// not modal: the rest of the utility keeps working while it is open. The
// password field never shows what is typed.
class MountPasswordDialog : public QDialog {
    Q_OBJECT
public:
    struct Request {
        QString server;   // shown so the user knows who asks
        QString message;  // the server's own words, when it gave any
        QString user;     // prefilled
        QString domain;   // prefilled
        bool needsUser = false;
        bool needsDomain = false;
        bool needsPassword = true;
        bool guestAllowed = false;
    };
    struct Answer {
        bool guest = false;
        QString user;
        QString domain;
        QString password;
    };
    // Called once: with the answer when the user connects, with nothing when
    // they cancel or the dialog is closed.
    using Completion = std::function<void(std::optional<Answer>)>;

    MountPasswordDialog(const Request& request, Completion completion);
    ~MountPasswordDialog() override;

    // Closes the dialog without an answer and without calling the completion
    // (the mount it asked for has ended otherwise).
    void dismiss();

    QLineEdit* userField() const { return user_; }
    QLineEdit* domainField() const { return domain_; }
    QLineEdit* passwordField() const { return password_; }
    QCheckBox* guestBox() const { return guest_; }

private:
    Completion completion_;
    QLineEdit* user_ = nullptr;
    QLineEdit* domain_ = nullptr;
    QLineEdit* password_ = nullptr;
    QCheckBox* guest_ = nullptr;
};

}  // namespace lanterra::desktop
