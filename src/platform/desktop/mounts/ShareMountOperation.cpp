// GLib first: its headers use "signals" as a name, which Qt's headers define
// as a keyword.
#include <gio/gio.h>

#include "platform/desktop/mounts/ShareMountOperation.h"

#include <QStringList>

#include "platform/desktop/mounts/MountPasswordDialog.h"
#include "platform/desktop/mounts/MountQuestionDialog.h"

namespace lanterra::desktop {

namespace {

QString fromUtf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

QString fromUtf8(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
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

ShareMountOperation::ShareMountOperation(ShareMountRequest request, SecretLookup lookup)
    : request_(std::move(request)), lookup_(std::move(lookup)), operation_(g_mount_operation_new()) {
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
    if (answeredFromUrl_ && !credentialsRefused_) {
        // Asked again: the server did not take the URL's credentials.
        credentialsRefused_ = true;
        g_mount_operation_reply(operation_, G_MOUNT_OPERATION_ABORTED);
        return;
    }
    askUser(message, defaultUser, defaultDomain, flags);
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
}

void ShareMountOperation::askUser(const char* message, const char* defaultUser,
                                  const char* defaultDomain, int flags) {
    closePrompts();
    MountPasswordDialog::Request prompt;
    prompt.server = QString::fromStdString(request_.server);
    prompt.message = fromUtf8(message);
    prompt.user = request_.user ? fromUtf8(request_.user) : fromUtf8(defaultUser);
    prompt.domain = request_.domain ? fromUtf8(request_.domain) : fromUtf8(defaultDomain);
    prompt.needsUser = (flags & G_ASK_PASSWORD_NEED_USERNAME) != 0;
    prompt.needsDomain = (flags & G_ASK_PASSWORD_NEED_DOMAIN) != 0;
    prompt.needsPassword = (flags & G_ASK_PASSWORD_NEED_PASSWORD) != 0;
    prompt.guestAllowed = (flags & G_ASK_PASSWORD_ANONYMOUS_SUPPORTED) != 0;

    GMountOperation* operation = operation_;
    passwordDialog_ = new MountPasswordDialog(prompt, [operation](std::optional<MountPasswordDialog::Answer> answer) {
        if (!answer) {
            g_mount_operation_reply(operation, G_MOUNT_OPERATION_ABORTED);
            return;
        }
        g_mount_operation_set_anonymous(operation, answer->guest);
        if (!answer->guest) {
            g_mount_operation_set_username(operation, answer->user.toUtf8().constData());
            g_mount_operation_set_domain(operation, answer->domain.toUtf8().constData());
            g_mount_operation_set_password(operation, answer->password.toUtf8().constData());
        }
        g_mount_operation_set_password_save(operation, G_PASSWORD_SAVE_NEVER);
        g_mount_operation_reply(operation, G_MOUNT_OPERATION_HANDLED);
    });
    passwordDialog_->show();
    passwordDialog_->raise();
    passwordDialog_->activateWindow();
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
