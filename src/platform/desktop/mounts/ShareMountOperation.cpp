// GLib first: its headers use "signals" as a name, which Qt's headers define
// as a keyword.
#include <gio/gio.h>

#include "platform/desktop/mounts/ShareMountOperation.h"

#include <QCoreApplication>
#include <QStringList>

#include "platform/desktop/mounts/MountQuestionDialog.h"
#include "platform/desktop/notices/Notice.h"
#include "platform/services/Keychain.h"

namespace lanterra::desktop {

namespace {

QString fromUtf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

QString fromUtf8(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

// Tells the user that the password they asked to remember was not kept, and
// why, in words that hold on Linux.
void tellPasswordNotSaved(const std::string& server, std::int32_t status) {
    const QString text = QCoreApplication::translate("ShareMountOperation",
                                                     "The password for “%1” could not be saved in the keyring.")
                             .arg(QString::fromStdString(server));
    const QString why =
        status == platform::KeychainStatus::interactionNotAllowed
            ? QCoreApplication::translate("ShareMountOperation",
                                          "The keyring is locked. Unlock it when asked, then connect again and "
                                          "tick the box to remember the password.")
            : QCoreApplication::translate("ShareMountOperation",
                                          "No keyring (Secret Service) answers. Start one, for example GNOME "
                                          "Keyring or KWallet, then connect again and tick the box to remember "
                                          "the password.");
    showNotice(text, why);
}

}  // namespace

// GLib's signal handlers, forwarding to the operation they were connected for.
// A plain GMountOperation's own handlers for the questions run after ours
// and reply "unhandled" from an idle callback: the backend would take that
// before the user has answered our dialog (GVfs's smb backend then tries an
// empty password). Each question is ours alone, so its emission stops here.
struct ShareMountOperation::Prompt {
    static void askPassword(GMountOperation* operation, const char* message, const char* defaultUser,
                            const char* defaultDomain, GAskPasswordFlags flags, gpointer self) {
        g_signal_stop_emission_by_name(operation, "ask-password");
        static_cast<ShareMountOperation*>(self)->askPassword(message, defaultUser, defaultDomain, flags);
    }
    static void askQuestion(GMountOperation* operation, const char* message, const char** choices, gpointer self) {
        g_signal_stop_emission_by_name(operation, "ask-question");
        static_cast<ShareMountOperation*>(self)->askQuestion(message, choices);
    }
    // The backend gave up waiting for an answer.
    static void aborted(GMountOperation*, gpointer self) {
        static_cast<ShareMountOperation*>(self)->closePrompts();
    }
};

ShareMountOperation::ShareMountOperation(ShareMountRequest request, SecretLookup lookup, SecretSave save)
    : request_(std::move(request)),
      lookup_(std::move(lookup)),
      save_(std::move(save)),
      operation_(g_mount_operation_new()) {
    g_signal_connect(operation_, "ask-password", G_CALLBACK(Prompt::askPassword), this);
    g_signal_connect(operation_, "ask-question", G_CALLBACK(Prompt::askQuestion), this);
    g_signal_connect(operation_, "aborted", G_CALLBACK(Prompt::aborted), this);
}

ShareMountOperation::~ShareMountOperation() {
    closePrompts();
    g_signal_handlers_disconnect_by_data(operation_, this);
    // GIO may still hold the operation for a moment; it must not keep the
    // password after this mount is over.
    g_mount_operation_set_password(operation_, nullptr);
    g_object_unref(operation_);
}

MountPasswordDialog* ShareMountOperation::passwordDialog() const { return passwordDialog_.data(); }

MountQuestionDialog* ShareMountOperation::questionDialog() const { return question_.data(); }

void ShareMountOperation::askPassword(const char* message, const char* defaultUser,
                                      const char* defaultDomain, int flags) {
    if (lastAnswer_) {
        // Asked again for the same mount: the server refused the answer.
        askAgain(message, flags);
        return;
    }
    if (!answeredFromUrl_ && request_.password) {
        answeredFromUrl_ = true;
        answerWithPassword(*request_.password, defaultUser ? defaultUser : "", defaultDomain ? defaultDomain : "");
        return;
    }
    if (!answeredFromUrl_ && !lookedUp_ && request_.passwordItem && lookup_) {
        lookedUp_ = true;
        lookUpPassword(message, defaultUser, defaultDomain, flags);
        return;
    }
    askUser(message, defaultUser, defaultDomain, flags);
}

void ShareMountOperation::askAgain(const char* message, int flags) {
    // A refused password is not kept, whatever the user asked.
    passwordToRemember_.reset();
    if (!request_.showsFailure) {
        // Nobody asked for this mount just now: no dialog opens unasked.
        credentialsRefused_ = true;
        g_mount_operation_reply(operation_, G_MOUNT_OPERATION_ABORTED);
        return;
    }
    const MountPasswordDialog::Answer refused = *lastAnswer_;
    askUser(message, refused.user.toUtf8().constData(), refused.domain.toUtf8().constData(), flags,
            refused.guest ? MountPasswordDialog::Refusal::guest : MountPasswordDialog::Refusal::credentials);
}

void ShareMountOperation::lookUpPassword(const char* message, const char* defaultUser, const char* defaultDomain,
                                         int flags) {
    // GIO waits for the reply while the store is read; the main thread does
    // not.
    std::weak_ptr<bool> alive = alive_;
    lookup_(*request_.passwordItem,
            [this, alive, message = std::string(message ? message : ""), user = std::string(defaultUser ? defaultUser : ""),
             domain = std::string(defaultDomain ? defaultDomain : ""), flags](std::optional<std::string> password) {
                if (alive.expired()) return;
                if (password && !password->empty()) {
                    answeredFromUrl_ = true;
                    answerWithPassword(*password, user, domain);
                    return;
                }
                // Nothing kept: the user is asked.
                askUser(message.c_str(), user.c_str(), domain.c_str(), flags);
            });
}

void ShareMountOperation::answerWithPassword(const std::string& password, const std::string& defaultUser,
                                             const std::string& defaultDomain) {
    const std::string user = request_.user ? *request_.user : defaultUser;
    const std::string domain = request_.domain ? *request_.domain : defaultDomain;
    g_mount_operation_set_anonymous(operation_, FALSE);
    g_mount_operation_set_username(operation_, user.c_str());
    g_mount_operation_set_domain(operation_, domain.c_str());
    g_mount_operation_set_password(operation_, password.c_str());
    g_mount_operation_set_password_save(operation_, G_PASSWORD_SAVE_NEVER);
    g_mount_operation_reply(operation_, G_MOUNT_OPERATION_HANDLED);
    lastAnswer_ = MountPasswordDialog::Answer{false, QString::fromStdString(user), QString::fromStdString(domain), {}};
}

void ShareMountOperation::askUser(const char* message, const char* defaultUser, const char* defaultDomain,
                                  int flags, MountPasswordDialog::Refusal refusal) {
    closePrompts();
    const bool again = refusal != MountPasswordDialog::Refusal::none;
    MountPasswordDialog::Request prompt;
    prompt.server = QString::fromStdString(request_.server);
    prompt.message = fromUtf8(message);
    // Asked again, the names the user gave last are kept.
    prompt.user = request_.user && !again ? fromUtf8(request_.user) : fromUtf8(defaultUser);
    prompt.domain = request_.domain && !again ? fromUtf8(request_.domain) : fromUtf8(defaultDomain);
    prompt.needsUser = (flags & G_ASK_PASSWORD_NEED_USERNAME) != 0;
    // Named in the address, the user name is the one the server is told
    // even when it does not ask: the user sees whose password is asked for.
    prompt.userFixed = !prompt.needsUser && request_.user && !request_.user->empty();
    prompt.needsDomain = (flags & G_ASK_PASSWORD_NEED_DOMAIN) != 0;
    prompt.needsPassword = (flags & G_ASK_PASSWORD_NEED_PASSWORD) != 0;
    prompt.guestAllowed = (flags & G_ASK_PASSWORD_ANONYMOUS_SUPPORTED) != 0;
    prompt.refusal = refusal;
    prompt.offersRemember = request_.passwordItem && save_;

    std::weak_ptr<bool> alive = alive_;
    GMountOperation* operation = operation_;
    passwordDialog_ = new MountPasswordDialog(prompt, [this, alive, operation](std::optional<MountPasswordDialog::Answer> answer) {
        if (alive.expired()) return;
        if (!answer) {
            g_mount_operation_reply(operation, G_MOUNT_OPERATION_ABORTED);
            return;
        }
        replyWith(*answer);
    });
    passwordDialog_->show();
    passwordDialog_->raise();
    passwordDialog_->activateWindow();
}

void ShareMountOperation::replyWith(const MountPasswordDialog::Answer& answer) {
    g_mount_operation_set_anonymous(operation_, answer.guest);
    if (!answer.guest) {
        g_mount_operation_set_username(operation_, answer.user.toUtf8().constData());
        g_mount_operation_set_domain(operation_, answer.domain.toUtf8().constData());
        g_mount_operation_set_password(operation_, answer.password.toUtf8().constData());
    }
    g_mount_operation_set_password_save(operation_, G_PASSWORD_SAVE_NEVER);
    if (answer.remember) passwordToRemember_ = answer.password.toStdString();
    lastAnswer_ = MountPasswordDialog::Answer{answer.guest, answer.user, answer.domain, {}, false};
    g_mount_operation_reply(operation_, G_MOUNT_OPERATION_HANDLED);
}

void ShareMountOperation::passwordAccepted() {
    if (!passwordToRemember_ || !save_ || !request_.passwordItem) return;
    std::string password = std::move(*passwordToRemember_);
    passwordToRemember_.reset();
    save_(*request_.passwordItem, std::move(password), [server = request_.displayUri](std::int32_t status) {
        if (status != platform::KeychainStatus::success) tellPasswordNotSaved(server, status);
    });
}

void ShareMountOperation::askQuestion(const char* message, const char** choices) {
    closePrompts();
    QStringList labels;
    for (int index = 0; choices && choices[index]; ++index) labels.append(fromUtf8(choices[index]));
    GMountOperation* operation = operation_;
    question_ = new MountQuestionDialog(fromUtf8(message), labels, [operation](std::optional<int> choice) {
        if (!choice) {
            g_mount_operation_reply(operation, G_MOUNT_OPERATION_ABORTED);
            return;
        }
        g_mount_operation_set_choice(operation, *choice);
        g_mount_operation_reply(operation, G_MOUNT_OPERATION_HANDLED);
    });
    question_->show();
    question_->raise();
    question_->activateWindow();
}

void ShareMountOperation::closePrompts() {
    if (passwordDialog_) passwordDialog_->dismiss();
    if (question_) question_->dismiss();
}

}  // namespace lanterra::desktop
