// "サーバへ接続…" on the desktop: the utility's own Connect to Server dialog
// opens, mounts the typed share through GVfs over each protocol (asking for
// the password the address does not carry, after the unknown host key of an
// sftp server) and remembers the address, never the password.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "desktop/journeys/JourneyProtocol.h"
#include "desktop/journeys/ShareJourneyTest.h"
#include "platform/runtime/Platform.h"
#include "platform/desktop/connect/ConnectToServerDialog.h"
#include "platform/desktop/connect/RecentServers.h"
#include "platform/desktop/mounts/MountPasswordDialog.h"

namespace lanterra::desktop {
namespace {

using ConnectToServerJourney = ShareJourneyTest;

// Scans QApplication's top-level widgets and returns the first one that qobject_cast accepts as
// Dialog and that is visible, or null when none is shown; tests wrap it in eventually because a
// dialog appears only after the event loop has run.
template <class Dialog>
Dialog* openDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

// Types the address into the visible Connect to Server dialog and presses Connect; a failed
// ASSERT_NE here returns only from this helper, so the calling test goes on.
void connectTo(const std::string& address) {
    auto* dialog = openDialog<ConnectToServerDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->addressField()->setText(QString::fromStdString(address));
    dialog->connectButton()->click();
}

// Runs each test once per entry of journeyProtocols(), with scheme() taken from the parameter, for
// example "sftp" for the second entry.
class ConnectToServerOverEachProtocol : public ShareJourneyTest,
                                        public ::testing::WithParamInterface<JourneyProtocol> {
protected:
    std::string scheme() const override { return GetParam().scheme; }
};

TEST_P(ConnectToServerOverEachProtocol, TheDialogMountsTheTypedShareAfterAskingForItsPassword) {
    runUtility([&] {
        QAction* connect = visibleItem(openStatusMenu(), "サーバへ接続…");
        ASSERT_NE(connect, nullptr);
        // The dialog opens through the event loop after the trigger, hence the wait that follows.
        connect->trigger();
        ASSERT_TRUE(eventually([] { return openDialog<ConnectToServerDialog>() != nullptr; }))
            << "the Connect to Server dialog did not open";

        connectTo(share.addressWithUser());
        // Over sftp, GVfs asks about the unknown host key before the password, so that question
        // must be answered first or no password dialog comes.
        if (GetParam().asksHostKey) logInAnyway();
        MountPasswordDialog* password = nullptr;
        // The assignment inside the lambda keeps the dialog found on the last poll for use after
        // the wait.
        ASSERT_TRUE(eventually([&] { return (password = openDialog<MountPasswordDialog>()) != nullptr; }))
            << "no password was asked for";
        typePasswordAndConnect(*password, share.password);

        EXPECT_TRUE(eventually([&] { return share.isMounted(); })) << "the share was not mounted";
        // Remembered once GIO has told the mount is done.
        EXPECT_TRUE(eventually([&] {
            // The whole remembered list must be exactly the one address with its user, and with no
            // password in it.
            return RecentServers(platform::current().standardUserDefaults()).addresses() ==
                   std::vector<std::string>{share.addressWithUser()};
        })) << "the share was not remembered";
    });
}

// The server refuses the first password typed: the dialog comes back, saying
// so, with the user name kept; the right password then mounts the share.
TEST_P(ConnectToServerOverEachProtocol, AWrongPasswordIsAskedAgainAndTheRightOneMounts) {
    runUtility([&] {
        visibleItem(openStatusMenu(), "サーバへ接続…")->trigger();
        ASSERT_TRUE(eventually([] { return openDialog<ConnectToServerDialog>() != nullptr; }));
        connectTo(share.addressWithUser());
        if (GetParam().asksHostKey) logInAnyway();

        MountPasswordDialog* first = nullptr;
        ASSERT_TRUE(eventually([&] { return (first = openDialog<MountPasswordDialog>()) != nullptr; }))
            << "no password was asked for";
        // Named as GVfs names the server: with the port.
        EXPECT_TRUE(first->windowTitle().contains(QString::fromStdString(share.host + ":" + share.port)))
            << first->windowTitle().toStdString();
        // The "not-" prefix gives a password the server refuses.
        typePasswordAndConnect(*first, "not-" + share.password);

        MountPasswordDialog* again = nullptr;
        // Waits for a dialog that carries the refusal label, since the dialog found first has
        // none.
        ASSERT_TRUE(eventually([&] {
            again = openDialog<MountPasswordDialog>();
            return again && again->refusalLabel();
        })) << "the refused password was not asked again with the reason";
        EXPECT_FALSE(share.isMounted());
        ASSERT_NE(again->userField(), nullptr);
        // The user name typed before is kept, while the password field comes back empty.
        EXPECT_EQ(again->userField()->text().toStdString(), share.user);
        EXPECT_TRUE(again->passwordField()->text().isEmpty());
        typePasswordAndConnect(*again, share.password);

        EXPECT_TRUE(eventually([&] { return share.isMounted(); })) << "the share was not mounted";
        // Once mounted, no password dialog is left on screen.
        EXPECT_EQ(openDialog<MountPasswordDialog>(), nullptr);
    });
}

// Names each instance after its scheme, so the tests end in /smb, /sftp, /ftp and /dav.
INSTANTIATE_TEST_SUITE_P(Protocols, ConnectToServerOverEachProtocol, ::testing::ValuesIn(journeyProtocols()),
                         [](const ::testing::TestParamInfo<JourneyProtocol>& tested) { return tested.param.scheme; });

TEST_F(ConnectToServerJourney, AnAddressCarryingThePasswordMountsAndIsRememberedWithoutIt) {
    runUtility([&] {
        visibleItem(openStatusMenu(), "サーバへ接続…")->trigger();
        ASSERT_TRUE(eventually([] { return openDialog<ConnectToServerDialog>() != nullptr; }));

        const std::string withPassword = "smb://" + share.user + ":" + testsupport::TestShare::formsOf(share.password).back() + "@" + share.host +
                                         ":" + share.port + "/" + share.name;
        connectTo(withPassword);
        EXPECT_TRUE(eventually([&] { return share.isMounted(); })) << "the share was not mounted";
        EXPECT_EQ(openDialog<MountPasswordDialog>(), nullptr);
        EXPECT_TRUE(eventually(
            [&] { return !RecentServers(platform::current().standardUserDefaults()).addresses().empty(); }));
        const auto recent = RecentServers(platform::current().standardUserDefaults()).addresses();
        // The remembered address is the one with the user but not the password.
        EXPECT_EQ(recent, std::vector<std::string>{share.addressWithUser()});
        EXPECT_TRUE(eventually([&] { return !openedFolders().empty(); })) << "the share's folder did not open";
        EXPECT_TRUE(!openedFolders().empty() && isFolderOfTheShare(openedFolders().front()))
            << ::testing::PrintToString(openedFolders());
        // Checks every form of the password against every remembered address, not only the form
        // that was typed.
        for (const auto& address : recent)
            for (const auto& form : testsupport::TestShare::formsOf(share.password))
                EXPECT_EQ(address.find(form), std::string::npos) << address;
    });
}

// The server alone: GVfs browses its shares, the dialog lists them, and the
// one chosen mounts after its password is asked for.
TEST_F(ConnectToServerJourney, AServerAloneListsItsSharesAndTheOneChosenMounts) {
    runUtility([&] {
        visibleItem(openStatusMenu(), "サーバへ接続…")->trigger();
        ASSERT_TRUE(eventually([] { return openDialog<ConnectToServerDialog>() != nullptr; }));
        auto* dialog = openDialog<ConnectToServerDialog>();
        // An address that ends at "/" names the server with no share, so the dialog browses its
        // shares instead of mounting.
        connectTo("smb://" + share.host + ":" + share.port + "/");

        QListWidgetItem* offered = nullptr;
        ASSERT_TRUE(eventually([&] {
            for (int row = 0; row < dialog->shareList()->count(); ++row) {
                QListWidgetItem* item = dialog->shareList()->item(row);
                // Compares ignoring case because GVfs may report the share's name in lower case;
                // when several rows match, the last one is chosen.
                if (item->text().compare(QString::fromStdString(share.name), Qt::CaseInsensitive) == 0)
                    offered = item;
            }
            // The list must also be shown, not merely filled.
            return offered != nullptr && !dialog->shareList()->isHidden();
        })) << "the share was not listed";
        // The progress label is hidden once the listing is done.
        EXPECT_TRUE(dialog->progressLabel()->isHidden());

        dialog->shareList()->setCurrentItem(offered);
        dialog->connectButton()->click();
        MountPasswordDialog* password = nullptr;
        ASSERT_TRUE(eventually([&] { return (password = openDialog<MountPasswordDialog>()) != nullptr; }))
            << "no password was asked for";
        // The server-only address carries no user, so the user name is typed into the password
        // dialog.
        ASSERT_NE(password->userField(), nullptr);
        password->userField()->setText(QString::fromStdString(share.user));
        typePasswordAndConnect(*password, share.password);
        EXPECT_TRUE(eventually([&] { return share.isMounted(); })) << "the chosen share was not mounted";
    });
}

}  // namespace
}  // namespace lanterra::desktop
