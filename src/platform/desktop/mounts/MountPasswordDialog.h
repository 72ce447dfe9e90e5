#pragma once

#include <functional>
#include <optional>

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace lanterra::desktop {

// Asks for what a server wants before it mounts a share: user name, domain
// (smb), password, or a guest connection when the server allows one. It is
// not modal: the rest of the utility keeps working while it is open. The
// password field never shows what is typed. Asked again after the server
// refused an answer, it says so above the fields.
class MountPasswordDialog : public QDialog {
    Q_OBJECT
public:
    // What the server refused before it asked again, if anything.
    enum class Refusal {
        none,
        credentials,  // the user name or password
        guest,        // a guest connection
    };
    struct Request {
        QString server;   // shown so the user knows who asks
        QString message;  // the server's own words, when it gave any
        QString user;     // prefilled
        QString domain;   // prefilled
        bool needsUser = false;
        // The server signs in with `user` and does not ask for another: it
        // is shown, and cannot be changed.
        bool userFixed = false;
        bool needsDomain = false;
        bool needsPassword = true;
        bool guestAllowed = false;
        Refusal refusal = Refusal::none;
        // Offers to keep the password typed in the secret store, in place
        // of the one kept there.
        bool offersRemember = false;
    };
    struct Answer {
        bool guest = false;
        QString user;
        QString domain;
        QString password;
        // The user asked for the password to be kept.
        bool remember = false;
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
    QCheckBox* rememberBox() const { return remember_; }
    // The line that says what the server refused; null when it refused
    // nothing.
    QLabel* refusalLabel() const { return refusal_; }

private:
    static QString refusalText(Refusal refusal);

    Completion completion_;
    QLineEdit* user_ = nullptr;
    QLineEdit* domain_ = nullptr;
    QLineEdit* password_ = nullptr;
    QCheckBox* guest_ = nullptr;
    QCheckBox* remember_ = nullptr;
    QLabel* refusal_ = nullptr;
};

}  // namespace lanterra::desktop
