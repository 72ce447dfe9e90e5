// "サーバへ接続…" on the desktop: the utility's own Connect to Server dialog
// opens, mounts the typed share through GVfs (asking for the password the
// address does not carry) and remembers the address, never the password.

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QKeyEvent>

#include "desktop/journeys/ShareJourneyTest.h"
#include "platform/runtime/Platform.h"
#include "platform/desktop/connect/ConnectToServerDialog.h"
#include "platform/desktop/connect/RecentServers.h"
#include "platform/desktop/mounts/MountPasswordDialog.h"

namespace lanterra::desktop {
namespace {

using ConnectToServerJourney = ShareJourneyTest;

template <class Dialog>
Dialog* openDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

void connectTo(const std::string& address) {
    auto* dialog = openDialog<ConnectToServerDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->addressField()->setText(QString::fromStdString(address));
    dialog->connectButton()->click();
}

TEST_F(ConnectToServerJourney, theDialogMountsTheTypedShareAfterAskingForItsPassword) {
    runUtility([&] {
        QAction* connect = visibleItem(openStatusMenu(), "サーバへ接続…");
        ASSERT_NE(connect, nullptr);
        connect->trigger();
        ASSERT_TRUE(eventually([] { return openDialog<ConnectToServerDialog>() != nullptr; }))
            << "the Connect to Server dialog did not open";

        connectTo(share.addressWithUser());
        MountPasswordDialog* password = nullptr;
        ASSERT_TRUE(eventually([&] { return (password = openDialog<MountPasswordDialog>()) != nullptr; }))
            << "no password was asked for";
        QLineEdit* field = password->passwordField();
        ASSERT_NE(field, nullptr);
        field->setText(QString::fromStdString(share.password));
        QKeyEvent returnKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(field, &returnKey);

        EXPECT_TRUE(eventually([&] { return share.isMounted(); })) << "the share was not mounted";
        // Remembered once GIO has told the mount is done.
        EXPECT_TRUE(eventually([&] {
            return RecentServers(platform::current().standardUserDefaults()).addresses() ==
                   std::vector<std::string>{share.addressWithUser()};
        })) << "the share was not remembered";
    });
}

TEST_F(ConnectToServerJourney, anAddressCarryingThePasswordMountsAndIsRememberedWithoutIt) {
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
        EXPECT_EQ(recent, std::vector<std::string>{share.addressWithUser()});
        for (const auto& address : recent)
            for (const auto& form : testsupport::TestShare::formsOf(share.password))
                EXPECT_EQ(address.find(form), std::string::npos) << address;
    });
}

}  // namespace
}  // namespace lanterra::desktop
