#pragma once

#include <QPointer>

#include <memory>

#include "platform/desktop/mounts/MountPasswordDialog.h"
#include "platform/desktop/mounts/SecretLookup.h"
#include "platform/desktop/mounts/SecretSave.h"
#include "platform/desktop/mounts/ShareMountRequest.h"

typedef struct _GMountOperation GMountOperation;

namespace lanterra::desktop {

class MountQuestionDialog;

// The answers GIO gets while it mounts one share. The first time the server
// asks for a password, the user name, domain and password the request
// carries are given (a password kept in the secret store is read then, off
// the main thread, while GIO waits); when the request carries none, the user
// is asked in a password dialog, and cancelling it aborts the mount. When
// the server asks again after an answer, it refused that answer: the dialog
// comes back saying so, with the user name and domain kept and the password
// field empty. A mount retried without the user asking opens no dialog: it
// is aborted instead, as refused. A question the server asks (an unknown
// host key, say) is put to the user with the server's own choices, and the
// server gets the choice the user pressed; closing the question without a
// choice aborts the mount.
//
// For a share whose password is kept in the secret store, the dialog offers
// to remember the password typed; once the share is mounted
// (passwordAccepted), that password replaces the kept one.
class ShareMountOperation {
public:
    // `lookup` reads a password the request names a secret-store item for;
    // `save` replaces it with one the user asked to remember.
    explicit ShareMountOperation(ShareMountRequest request, SecretLookup lookup = {}, SecretSave save = {});
    ~ShareMountOperation();
    ShareMountOperation(const ShareMountOperation&) = delete;
    ShareMountOperation& operator=(const ShareMountOperation&) = delete;

    GMountOperation* operation() const { return operation_; }
    const ShareMountRequest& request() const { return request_; }
    // True once the server asked again after an answer and the mount was
    // aborted for it without asking the user (a mount retried unasked).
    bool credentialsRefused() const { return credentialsRefused_; }
    // The share is mounted: a password the user asked to remember goes to
    // the secret store now, and the user is told once if it cannot.
    void passwordAccepted();
    // The dialog open for this mount, if any.
    MountPasswordDialog* passwordDialog() const;
    // The question open for this mount, if any.
    MountQuestionDialog* questionDialog() const;

private:
    struct Prompt;
    void askPassword(const char* message, const char* defaultUser, const char* defaultDomain, int flags);
    void answerWithPassword(const std::string& password, const std::string& defaultUser,
                            const std::string& defaultDomain);
    void lookUpPassword(const char* message, const char* defaultUser, const char* defaultDomain, int flags);
    void askUser(const char* message, const char* defaultUser, const char* defaultDomain, int flags,
                 MountPasswordDialog::Refusal refusal = MountPasswordDialog::Refusal::none);
    void askAgain(const char* message, int flags);
    void replyWith(const MountPasswordDialog::Answer& answer);
    void askQuestion(const char* message, const char** choices);
    void closePrompts();

    ShareMountRequest request_;
    SecretLookup lookup_;
    SecretSave save_;
    // Gone with the operation: a look-up that ends later answers nobody.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool lookedUp_ = false;
    GMountOperation* operation_ = nullptr;
    bool answeredFromUrl_ = false;
    bool credentialsRefused_ = false;
    // What the server was last answered, kept for asking again: the answer
    // without its password.
    std::optional<MountPasswordDialog::Answer> lastAnswer_;
    // A typed password the user asked to remember, until the mount ends.
    std::optional<std::string> passwordToRemember_;
    QPointer<MountPasswordDialog> passwordDialog_;
    QPointer<MountQuestionDialog> question_;
};

}  // namespace lanterra::desktop
