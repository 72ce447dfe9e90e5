#pragma once

#include <QPointer>

#include <memory>

#include "platform/desktop/mounts/SecretLookup.h"
#include "platform/desktop/mounts/ShareMountRequest.h"

typedef struct _GMountOperation GMountOperation;

namespace lanterra::desktop {

class MountPasswordDialog;
class MountQuestionDialog;

// The answers GIO gets while it mounts one share. The first time the server
// asks for a password, the user name, domain and password the request
// carries are given (a password kept in the secret store is read then, off
// the main thread, while GIO waits); when it asks again after that, those
// were refused and the mount is aborted. When the URL carried no password, the user is asked
// in a password dialog; cancelling it aborts the mount. A question the
// server asks (an unknown host key, say) is put to the user with the
// server's own choices, and the server gets the choice the user pressed;
// closing the question without a choice aborts the mount.
class ShareMountOperation {
public:
    // `lookup` reads a password the request names a secret-store item for.
    explicit ShareMountOperation(ShareMountRequest request, SecretLookup lookup = {});
    ~ShareMountOperation();
    ShareMountOperation(const ShareMountOperation&) = delete;
    ShareMountOperation& operator=(const ShareMountOperation&) = delete;

    GMountOperation* operation() const { return operation_; }
    const ShareMountRequest& request() const { return request_; }
    // True once the server asked again after the URL's credentials were given.
    bool credentialsRefused() const { return credentialsRefused_; }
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
    void askUser(const char* message, const char* defaultUser, const char* defaultDomain, int flags);
    void askQuestion(const char* message, const char** choices);
    void closePrompts();

    ShareMountRequest request_;
    SecretLookup lookup_;
    // Gone with the operation: a look-up that ends later answers nobody.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool lookedUp_ = false;
    GMountOperation* operation_ = nullptr;
    bool answeredFromUrl_ = false;
    bool credentialsRefused_ = false;
    QPointer<MountPasswordDialog> passwordDialog_;
    QPointer<MountQuestionDialog> question_;
};

}  // namespace lanterra::desktop
