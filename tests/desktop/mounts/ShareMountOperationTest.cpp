// GLib first: its headers use "signals" as a name, which Qt defines.
#include <gio/gio.h>

#include "platform/desktop/mounts/ShareMountOperation.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <QLabel>

#include "platform/desktop/mounts/MountPasswordDialog.h"
#include "platform/desktop/mounts/MountQuestionDialog.h"
#include "platform/services/Keychain.h"
#include "support/EventLoop.h"
#include "support/Notices.h"

namespace lanterra::desktop {
namespace {

// Plays the server's part: asks through the operation's signals and records
// the replies it gets.
class ShareMountOperationTest : public ::testing::Test {
protected:
    static void recordReply(GMountOperation*, GMountOperationResult result, gpointer self) {
        static_cast<ShareMountOperationTest*>(self)->replies.push_back(result);
    }

    std::unique_ptr<ShareMountOperation> operationFor(const char* url, bool showsFailure = true) {
        auto request = shareMountRequest(*platform::ServerAddress::from(url));
        request.showsFailure = showsFailure;
        auto operation = std::make_unique<ShareMountOperation>(request);
        g_signal_connect(operation->operation(), "reply", G_CALLBACK(recordReply), this);
        return operation;
    }

    void askPassword(ShareMountOperation& operation, int flags, const char* defaultUser = "guest",
                     const char* defaultDomain = "WORKGROUP") {
        g_signal_emit_by_name(operation.operation(), "ask-password", "Password required for share", defaultUser,
                              defaultDomain, static_cast<GAskPasswordFlags>(flags));
    }

    // Asks as GVfs asks, and returns the dialog that shows the question.
    MountQuestionDialog* askQuestion(ShareMountOperation& operation, std::vector<const char*> choices) {
        choices.push_back(nullptr);
        g_signal_emit_by_name(operation.operation(), "ask-question", "The identity of the remote computer is unknown.",
                              choices.data());
        return operation.questionDialog();
    }

    static std::string text(const char* value) { return value ? value : "(none)"; }

    static void connect(MountPasswordDialog& dialog) {
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }

    std::vector<GMountOperationResult> replies;
};

constexpr int smbFlags = G_ASK_PASSWORD_NEED_PASSWORD | G_ASK_PASSWORD_NEED_USERNAME | G_ASK_PASSWORD_NEED_DOMAIN;

TEST_F(ShareMountOperationTest, AnswersWithTheUrlsCredentialsThenAsksTheUserWhenTheyAreRefused) {
    auto operation = operationFor("smb://OFFICE;bob:p%40ss@nas/Share");
    askPassword(*operation, smbFlags);
    ASSERT_EQ(replies, std::vector{G_MOUNT_OPERATION_HANDLED});
    GMountOperation* op = operation->operation();
    EXPECT_EQ(text(g_mount_operation_get_username(op)), "bob");
    EXPECT_EQ(text(g_mount_operation_get_domain(op)), "OFFICE");
    EXPECT_EQ(text(g_mount_operation_get_password(op)), "p@ss");
    EXPECT_FALSE(g_mount_operation_get_anonymous(op));
    EXPECT_EQ(g_mount_operation_get_password_save(op), G_PASSWORD_SAVE_NEVER);
    EXPECT_EQ(operation->passwordDialog(), nullptr);

    // Asked again: the server refused them. The user is asked, told why.
    askPassword(*operation, smbFlags);
    EXPECT_EQ(replies, std::vector{G_MOUNT_OPERATION_HANDLED});
    MountPasswordDialog* dialog = operation->passwordDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->refusalLabel(), nullptr);
    EXPECT_EQ(dialog->userField()->text(), "bob");
    EXPECT_EQ(dialog->domainField()->text(), "OFFICE");
    EXPECT_TRUE(dialog->passwordField()->text().isEmpty());
    // Only a saved server's password can be remembered.
    EXPECT_EQ(dialog->rememberBox(), nullptr);
    dialog->close();
    EXPECT_EQ(replies, (std::vector{G_MOUNT_OPERATION_HANDLED, G_MOUNT_OPERATION_ABORTED}));
    EXPECT_FALSE(operation->credentialsRefused()) << "a cancel is told as a refusal";
    testsupport::drainPostedEvents();
}

// A mount nobody asked for just now (retried in the background) opens no
// dialog when its credentials are refused: it ends, as refused.
TEST_F(ShareMountOperationTest, AMountRetriedUnaskedGivesUpWhenTheCredentialsAreRefused) {
    auto operation = operationFor("smb://OFFICE;bob:p%40ss@nas/Share", false);
    askPassword(*operation, smbFlags);
    askPassword(*operation, smbFlags);
    EXPECT_EQ(replies, (std::vector{G_MOUNT_OPERATION_HANDLED, G_MOUNT_OPERATION_ABORTED}));
    EXPECT_TRUE(operation->credentialsRefused());
    EXPECT_EQ(operation->passwordDialog(), nullptr);
}

// The server refuses the first password typed and takes the second: the
// second dialog says why it asks, keeps the names given the first time
// (not the server's defaults) and starts with an empty password.
TEST_F(ShareMountOperationTest, ARefusedPasswordIsAskedAgainWithTheReasonAndTheNamesKept) {
    auto operation = operationFor("smb://nas/Share");
    askPassword(*operation, smbFlags, "guest", "WORKGROUP");
    MountPasswordDialog* first = operation->passwordDialog();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->refusalLabel(), nullptr);
    first->userField()->setText("alice");
    first->domainField()->setText("OFFICE");
    first->passwordField()->setText("wrong");
    connect(*first);
    ASSERT_EQ(replies, std::vector{G_MOUNT_OPERATION_HANDLED});
    testsupport::drainPostedEvents();

    askPassword(*operation, smbFlags, "guest", "WORKGROUP");
    EXPECT_EQ(replies.size(), 1u) << "answered before the user did";
    MountPasswordDialog* second = operation->passwordDialog();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    ASSERT_NE(second->refusalLabel(), nullptr);
    EXPECT_EQ(second->refusalLabel()->text().toStdString(),
              "The server did not accept the user name or password. Check them and try again.");
    EXPECT_EQ(second->userField()->text(), "alice");
    EXPECT_EQ(second->domainField()->text(), "OFFICE");
    EXPECT_TRUE(second->passwordField()->text().isEmpty());
    for (const QLabel* label : second->findChildren<QLabel*>()) EXPECT_FALSE(label->text().contains("wrong"));

    second->passwordField()->setText("right");
    connect(*second);
    ASSERT_EQ(replies, (std::vector{G_MOUNT_OPERATION_HANDLED, G_MOUNT_OPERATION_HANDLED}));
    EXPECT_EQ(text(g_mount_operation_get_username(operation->operation())), "alice");
    EXPECT_EQ(text(g_mount_operation_get_domain(operation->operation())), "OFFICE");
    EXPECT_EQ(text(g_mount_operation_get_password(operation->operation())), "right");
    testsupport::drainPostedEvents();
}

TEST_F(ShareMountOperationTest, ARefusedGuestConnectionIsAskedAgainAsSuch) {
    auto operation = operationFor("smb://nas/Public");
    askPassword(*operation, smbFlags | G_ASK_PASSWORD_ANONYMOUS_SUPPORTED);
    ASSERT_NE(operation->passwordDialog(), nullptr);
    operation->passwordDialog()->guestBox()->setChecked(true);
    connect(*operation->passwordDialog());
    testsupport::drainPostedEvents();

    askPassword(*operation, smbFlags | G_ASK_PASSWORD_ANONYMOUS_SUPPORTED);
    MountPasswordDialog* again = operation->passwordDialog();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->refusalLabel(), nullptr);
    EXPECT_TRUE(again->refusalLabel()->text().contains("guest"));
    EXPECT_FALSE(again->guestBox()->isChecked());
    again->close();
    testsupport::drainPostedEvents();
}

// GVfs asks only for the password of a user named in the address; the
// dialog shows whose password it is, and it cannot be changed there.
TEST_F(ShareMountOperationTest, AUserNameTheServerDoesNotAskForIsShownFixed) {
    auto operation = operationFor("smb://bob@nas/Share");
    askPassword(*operation, G_ASK_PASSWORD_NEED_PASSWORD);
    MountPasswordDialog* dialog = operation->passwordDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->userField(), nullptr);
    EXPECT_EQ(dialog->userField()->text(), "bob");
    EXPECT_TRUE(dialog->userField()->isReadOnly());
    dialog->close();
    testsupport::drainPostedEvents();
}

// GVfs's own prompt names the port; so does the dialog's title.
TEST_F(ShareMountOperationTest, TheDialogsTitleNamesTheServersPort) {
    auto operation = operationFor("ftp://bob@127.0.0.1:2121/pub");
    askPassword(*operation, G_ASK_PASSWORD_NEED_PASSWORD | G_ASK_PASSWORD_NEED_USERNAME);
    ASSERT_NE(operation->passwordDialog(), nullptr);
    EXPECT_EQ(operation->passwordDialog()->windowTitle().toStdString(), "Connect to 127.0.0.1:2121");
    operation->passwordDialog()->close();
    testsupport::drainPostedEvents();
}

TEST_F(ShareMountOperationTest, WithoutAUserNameTheServersDefaultsAreKept) {
    auto operation = operationFor("smb://:secret@nas/Share");
    askPassword(*operation, smbFlags, "alice", "HOME");
    ASSERT_EQ(replies, std::vector{G_MOUNT_OPERATION_HANDLED});
    EXPECT_EQ(text(g_mount_operation_get_username(operation->operation())), "alice");
    EXPECT_EQ(text(g_mount_operation_get_domain(operation->operation())), "HOME");
    EXPECT_EQ(text(g_mount_operation_get_password(operation->operation())), "secret");
}

TEST_F(ShareMountOperationTest, WithoutAPasswordTheUserIsAskedInADialog) {
    auto operation = operationFor("smb://bob@nas/Share");
    askPassword(*operation, smbFlags | G_ASK_PASSWORD_ANONYMOUS_SUPPORTED);
    // Nothing answers for the user while the dialog waits, however long the
    // main loop runs.
    for (int i = 0; i < 100 && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
    EXPECT_TRUE(replies.empty());
    MountPasswordDialog* dialog = operation->passwordDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->userField()->text(), "bob");
    EXPECT_EQ(dialog->domainField()->text(), "WORKGROUP");
    EXPECT_EQ(dialog->passwordField()->echoMode(), QLineEdit::Password);
    ASSERT_NE(dialog->guestBox(), nullptr);

    dialog->domainField()->setText("OFFICE");
    dialog->passwordField()->setText("typed secret");
    connect(*dialog);
    ASSERT_EQ(replies, std::vector{G_MOUNT_OPERATION_HANDLED});
    EXPECT_EQ(text(g_mount_operation_get_username(operation->operation())), "bob");
    EXPECT_EQ(text(g_mount_operation_get_domain(operation->operation())), "OFFICE");
    EXPECT_EQ(text(g_mount_operation_get_password(operation->operation())), "typed secret");
    testsupport::drainPostedEvents();
    EXPECT_EQ(operation->passwordDialog(), nullptr);
}

TEST_F(ShareMountOperationTest, AGuestConnectionSendsNoCredentials) {
    auto operation = operationFor("smb://nas/Public");
    askPassword(*operation, smbFlags | G_ASK_PASSWORD_ANONYMOUS_SUPPORTED);
    MountPasswordDialog* dialog = operation->passwordDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->guestBox()->setChecked(true);
    EXPECT_FALSE(dialog->passwordField()->isEnabled());
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    ASSERT_EQ(replies, std::vector{G_MOUNT_OPERATION_HANDLED});
    EXPECT_TRUE(g_mount_operation_get_anonymous(operation->operation()));
    testsupport::drainPostedEvents();
}

TEST_F(ShareMountOperationTest, CancellingTheDialogAbortsTheMount) {
    auto operation = operationFor("sftp://host/home");
    askPassword(*operation, G_ASK_PASSWORD_NEED_PASSWORD);
    MountPasswordDialog* dialog = operation->passwordDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->userField(), nullptr);
    EXPECT_EQ(dialog->domainField(), nullptr);
    EXPECT_EQ(dialog->guestBox(), nullptr);
    dialog->close();  // the window's close control, as Cancel and Escape
    EXPECT_EQ(replies, std::vector{G_MOUNT_OPERATION_ABORTED});
    EXPECT_FALSE(operation->credentialsRefused());
    testsupport::drainPostedEvents();
}

TEST_F(ShareMountOperationTest, TheDialogClosesWhenTheMountEndsWithoutAnAnswer) {
    auto operation = operationFor("sftp://host/home");
    askPassword(*operation, G_ASK_PASSWORD_NEED_PASSWORD);
    QPointer<MountPasswordDialog> dialog = operation->passwordDialog();
    ASSERT_TRUE(dialog);
    operation.reset();
    testsupport::drainPostedEvents();
    EXPECT_FALSE(dialog);
    EXPECT_TRUE(replies.empty());
}

// A saved server's password stays in the secret store until the server asks
// for one; the look-up then runs without holding up the main thread, and GIO
// waits for its answer.
class SecretLookupTest : public ShareMountOperationTest {
protected:
    std::unique_ptr<ShareMountOperation> operationFor(const std::string& user, bool showsFailure = true) {
        platform::MountRequest mount{*platform::Url::parse("smb://nas/Share"), user,
                                     platform::MountRequest::SecretItem{"com.lanterra.autoconnect", "smb://nas/Share"}};
        mount.showsFailure = showsFailure;
        auto operation = std::make_unique<ShareMountOperation>(
            shareMountRequest(mount),
            [this](const platform::MountRequest::SecretItem& item, auto found) {
                asked.push_back(item);
                answer = std::move(found);
            },
            [this](const platform::MountRequest::SecretItem& item, std::string password, auto done) {
                saved.emplace_back(item, std::move(password));
                saveDone = std::move(done);
            });
        g_signal_connect(operation->operation(), "reply", G_CALLBACK(recordReply), this);
        return operation;
    }

    // The kept password, refused; the dialog that asks again.
    MountPasswordDialog* refuseTheKeptPassword(ShareMountOperation& operation) {
        askPassword(operation, smbFlags);
        answer("old password");
        askPassword(operation, smbFlags);
        return operation.passwordDialog();
    }

    std::vector<platform::MountRequest::SecretItem> asked;
    std::function<void(std::optional<std::string>)> answer;
    std::vector<std::pair<platform::MountRequest::SecretItem, std::string>> saved;
    std::function<void(std::int32_t)> saveDone;
};

TEST_F(SecretLookupTest, TheStoredPasswordIsReadOnlyWhenTheServerAsksAndAnswersOnce) {
    auto operation = operationFor("OFFICE;bob");
    EXPECT_TRUE(asked.empty()) << "read before the server asked";
    askPassword(*operation, smbFlags);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].account, "smb://nas/Share");
    EXPECT_TRUE(replies.empty()) << "answered before the store did";

    answer("p@ss:w/d");
    ASSERT_EQ(replies, std::vector{G_MOUNT_OPERATION_HANDLED});
    GMountOperation* op = operation->operation();
    EXPECT_EQ(text(g_mount_operation_get_username(op)), "bob");
    EXPECT_EQ(text(g_mount_operation_get_domain(op)), "OFFICE");
    EXPECT_EQ(text(g_mount_operation_get_password(op)), "p@ss:w/d");

    // Asked again: refused. The store is not read twice; the user is asked.
    askPassword(*operation, smbFlags);
    EXPECT_EQ(replies, std::vector{G_MOUNT_OPERATION_HANDLED});
    EXPECT_EQ(asked.size(), 1u);
    ASSERT_NE(operation->passwordDialog(), nullptr);
    EXPECT_NE(operation->passwordDialog()->refusalLabel(), nullptr);
    operation->passwordDialog()->close();
    testsupport::drainPostedEvents();
}

TEST_F(SecretLookupTest, AMountRetriedUnaskedGivesUpWhenTheKeptPasswordIsRefused) {
    auto operation = operationFor("bob", false);
    EXPECT_EQ(refuseTheKeptPassword(*operation), nullptr);
    EXPECT_EQ(replies, (std::vector{G_MOUNT_OPERATION_HANDLED, G_MOUNT_OPERATION_ABORTED}));
    EXPECT_TRUE(operation->credentialsRefused());
}

// Ticked, the password typed replaces the kept one, once the share is
// mounted; never before, and never a password the server refused.
TEST_F(SecretLookupTest, ARememberedPasswordReplacesTheKeptOneOnceTheShareIsMounted) {
    auto operation = operationFor("bob");
    MountPasswordDialog* dialog = refuseTheKeptPassword(*operation);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->rememberBox(), nullptr);
    EXPECT_FALSE(dialog->rememberBox()->isChecked());
    dialog->passwordField()->setText("still wrong");
    dialog->rememberBox()->setChecked(true);
    connect(*dialog);
    testsupport::drainPostedEvents();

    askPassword(*operation, smbFlags);
    dialog = operation->passwordDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->passwordField()->setText("new password");
    dialog->rememberBox()->setChecked(true);
    connect(*dialog);
    testsupport::drainPostedEvents();
    EXPECT_TRUE(saved.empty()) << "saved before the server took it";

    operation->passwordAccepted();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].first, (platform::MountRequest::SecretItem{"com.lanterra.autoconnect", "smb://nas/Share"}));
    EXPECT_EQ(saved[0].second, "new password");
    saveDone(platform::KeychainStatus::success);
    EXPECT_TRUE(testsupport::visibleNotices().empty());
}

TEST_F(SecretLookupTest, APasswordNotTickedToBeRememberedIsNotSaved) {
    auto operation = operationFor("bob");
    MountPasswordDialog* dialog = refuseTheKeptPassword(*operation);
    ASSERT_NE(dialog, nullptr);
    dialog->passwordField()->setText("new password");
    connect(*dialog);
    operation->passwordAccepted();
    EXPECT_TRUE(saved.empty());
    testsupport::drainPostedEvents();
}

// A store that refuses the password is told once, in a notice that says
// why and never shows the password.
TEST_F(SecretLookupTest, APasswordTheStoreRefusesIsToldOnce) {
    for (std::int32_t status : {platform::KeychainStatus::interactionNotAllowed, platform::KeychainStatus::notAvailable}) {
        SCOPED_TRACE(status);
        saved.clear();
        auto operation = operationFor("bob");
        MountPasswordDialog* dialog = refuseTheKeptPassword(*operation);
        ASSERT_NE(dialog, nullptr);
        dialog->passwordField()->setText("n3w-Secret");
        dialog->rememberBox()->setChecked(true);
        connect(*dialog);
        operation->passwordAccepted();
        operation->passwordAccepted();
        ASSERT_EQ(saved.size(), 1u) << "saved twice";
        saveDone(status);
        testsupport::drainPostedEvents();

        const auto notices = testsupport::visibleNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_TRUE(notices[0]->text().contains("smb://nas/Share")) << notices[0]->text().toStdString();
        EXPECT_TRUE(notices[0]->text().contains("keyring")) << notices[0]->text().toStdString();
        EXPECT_FALSE(notices[0]->text().contains("n3w-Secret"));
        testsupport::closeNotices();
    }
}

TEST_F(SecretLookupTest, WithNothingStoredTheUserIsAsked) {
    auto operation = operationFor("bob");
    askPassword(*operation, smbFlags);
    answer(std::nullopt);
    EXPECT_TRUE(replies.empty());
    MountPasswordDialog* dialog = operation->passwordDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->userField()->text(), "bob");
    dialog->close();
    EXPECT_EQ(replies, std::vector{G_MOUNT_OPERATION_ABORTED});
    testsupport::drainPostedEvents();
}

TEST_F(SecretLookupTest, ALookUpThatEndsAfterTheMountAnswersNobody) {
    auto operation = operationFor("bob");
    askPassword(*operation, smbFlags);
    operation.reset();
    answer("late");
    EXPECT_TRUE(replies.empty());
}

// Each choice of a question, pressed, is the one the server gets; nothing is
// answered while the question waits.
TEST_F(ShareMountOperationTest, TheServerGetsTheChoiceTheUserPressed) {
    const std::vector<const char*> choices{"Log In Anyway", "Show Key", "Cancel Login"};
    for (int pressed = 0; pressed < static_cast<int>(choices.size()); ++pressed) {
        SCOPED_TRACE(choices[pressed]);
        replies.clear();
        auto operation = operationFor("sftp://host:2222/home");
        QPointer<MountQuestionDialog> dialog = askQuestion(*operation, choices);
        MountQuestionDialog* shown = dialog.data();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_FALSE(shown->isModal());
        ASSERT_EQ(shown->choiceButtons().size(), 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(shown->choiceButtons()[i]->text().toStdString(), choices[i]);
        testsupport::drainPostedEvents();
        EXPECT_TRUE(replies.empty());

        ASSERT_TRUE(dialog) << "the question closed before a choice was pressed";
        shown->choiceButtons()[pressed]->click();
        ASSERT_EQ(replies, std::vector{G_MOUNT_OPERATION_HANDLED});
        EXPECT_EQ(g_mount_operation_get_choice(operation->operation()), pressed);
        testsupport::drainPostedEvents();
        EXPECT_FALSE(dialog);
    }
}

TEST_F(ShareMountOperationTest, AQuestionClosedWithoutAChoiceAbortsTheMount) {
    struct Closing {
        const char* how;
        std::function<void(MountQuestionDialog&)> close;
    };
    const std::vector<Closing> ways{
        {"the window's close control", [](MountQuestionDialog& dialog) { dialog.close(); }},
        {"Escape", [](MountQuestionDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
    };
    for (const Closing& way : ways) {
        SCOPED_TRACE(way.how);
        replies.clear();
        auto operation = operationFor("sftp://host:2222/home");
        MountQuestionDialog* dialog = askQuestion(*operation, {"Log In Anyway", "Cancel Login"});
        ASSERT_NE(dialog, nullptr);
        way.close(*dialog);
        EXPECT_EQ(replies, std::vector{G_MOUNT_OPERATION_ABORTED});
        testsupport::drainPostedEvents();
    }
}

// Return presses the focused button, which starts on the last choice
// (GVfs's "Cancel Login"): an unknown key is not trusted by a stray Return.
TEST_F(ShareMountOperationTest, ReturnAloneDoesNotTrustAnUnknownHost) {
    auto operation = operationFor("sftp://host:2222/home");
    MountQuestionDialog* dialog = askQuestion(*operation, {"Log In Anyway", "Cancel Login"});
    ASSERT_NE(dialog, nullptr);
    dialog->activateWindow();
    testsupport::drainPostedEvents();
    QTest::keyClick(dialog->choiceButtons().last(), Qt::Key_Return);
    ASSERT_EQ(replies, std::vector{G_MOUNT_OPERATION_HANDLED});
    EXPECT_EQ(g_mount_operation_get_choice(operation->operation()), 1);
    testsupport::drainPostedEvents();
}

TEST_F(ShareMountOperationTest, TheQuestionClosesWhenTheServerStopsWaiting) {
    auto operation = operationFor("sftp://host:2222/home");
    QPointer<MountQuestionDialog> dialog = askQuestion(*operation, {"Log In Anyway", "Cancel Login"});
    ASSERT_TRUE(dialog);
    g_signal_emit_by_name(operation->operation(), "aborted");
    testsupport::drainPostedEvents();
    EXPECT_FALSE(dialog);
    EXPECT_TRUE(replies.empty());
}

}  // namespace
}  // namespace lanterra::desktop
