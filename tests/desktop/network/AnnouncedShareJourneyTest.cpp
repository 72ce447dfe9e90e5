// A server announced on the network, chosen in the utility's Connect to
// Server dialog, has its shares listed and the one chosen mounted: the test
// Samba server of scripts/with-shares, announced by avahi-publish on the
// network of scripts/with-announced-server and reached at its address there.

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>

#include <cstdlib>

#include "desktop/journeys/ShareJourneyTest.h"
#include "platform/desktop/connect/ConnectToServerDialog.h"
#include "platform/desktop/mounts/MountPasswordDialog.h"

namespace lanterra::desktop {
namespace {

// Returns the first visible top-level widget of the given dialog type, or nullptr; hidden dialogs
// of that type are passed over.
template <class Dialog>
Dialog* openDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

// Finds a row by its text, ignoring case, or returns nullptr when no row matches.
QListWidgetItem* itemNamed(QListWidget& list, const QString& name) {
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->text().compare(name, Qt::CaseInsensitive) == 0) return list.item(row);
    return nullptr;
}

using AnnouncedShareJourney = ShareJourneyTest;

TEST_F(AnnouncedShareJourney, TheAnnouncedServerChosenListsItsSharesAndTheOneChosenMounts) {
    // Holds the test server's address on the test network; the expected server URL is built from
    // it, so an unset or empty value skips the test.
    const char* network = std::getenv("LANTERRA_TEST_SMB_ALSO_ON");
    if (network == nullptr || *network == '\0')
        GTEST_SKIP() << "no network of the test's own: run under scripts/with-announced-server, as root";
    const QString serverName = QStringLiteral("Lanterra Share Server");
    QProcess publisher;
    // avahi-publish announces the SMB service under serverName for as long as the process runs; it
    // is terminated once the utility has finished.
    publisher.start("avahi-publish",
                    {"--service", serverName, "_smb._tcp", QString::fromStdString(share.port)});
    ASSERT_TRUE(publisher.waitForStarted());

    runUtility([&] {
        // The Connect to Server item is looked up by the Japanese title the status menu shows.
        visibleItem(openStatusMenu(), "サーバへ接続…")->trigger();
        ConnectToServerDialog* dialog = nullptr;
        ASSERT_TRUE(eventually([&] { return (dialog = openDialog<ConnectToServerDialog>()) != nullptr; }));
        QListWidget& servers = *dialog->networkServerList();
        ASSERT_TRUE(eventually([&] { return servers.isVisible() && itemNamed(servers, serverName) != nullptr; }))
            << "the announced server was not listed";
        QListWidgetItem* server = itemNamed(servers, serverName);
        // Each row keeps its server URL in the Qt::UserRole data.
        const std::string address = server->data(Qt::UserRole).toString().toStdString();
        EXPECT_EQ(address, "smb://" + std::string(network) + ":" + share.port + "/");

        servers.setCurrentItem(server);
        // Emitting itemActivated stands for a double-click; the address field must then hold the
        // row's URL and the share list must fill with the server's shares.
        emit servers.itemActivated(server);
        EXPECT_EQ(dialog->addressField()->text().toStdString(), address);
        QListWidgetItem* offered = nullptr;
        ASSERT_TRUE(eventually([&] {
            offered = itemNamed(*dialog->shareList(), QString::fromStdString(share.name));
            return offered != nullptr && dialog->shareList()->isVisible();
        })) << "the announced server's shares were not listed";

        dialog->shareList()->setCurrentItem(offered);
        // Connecting with a share chosen asks for credentials, so a password dialog must appear
        // before anything is mounted.
        dialog->connectButton()->click();
        MountPasswordDialog* password = nullptr;
        ASSERT_TRUE(eventually([&] { return (password = openDialog<MountPasswordDialog>()) != nullptr; }))
            << "no password was asked for";
        // The dialog must offer a user field, which is filled with the test share's user before
        // the password is typed.
        ASSERT_NE(password->userField(), nullptr);
        password->userField()->setText(QString::fromStdString(share.user));
        typePasswordAndConnect(*password, share.password);
        EXPECT_TRUE(eventually([&] { return share.isMounted(); })) << "the chosen share was not mounted";
    });
    publisher.terminate();
    publisher.waitForFinished();
}

}  // namespace
}  // namespace lanterra::desktop
