// The Connect to Server dialog lists the servers that announce file sharing
// on the network, through GVfs and Avahi, against the network of
// scripts/with-announced-server: a server in a namespace of its own
// announces an SMB service over a virtual Ethernet pair.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QListWidget>
#include <QProcess>

#include "platform/desktop/connect/ConnectToServerPresenter.h"
#include "platform/desktop/connect/NetworkServerList.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/EventLoop.h"

namespace lanterra::desktop {
namespace {

using namespace std::chrono_literals;

// Returns the variable's value, or an empty string when it is not set.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

class NetworkServersInConnectToServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (environment("LANTERRA_TEST_ANNOUNCED_NAME").empty())
            GTEST_SKIP() << "no announced server: run under scripts/with-announced-server, as root";
        // Listing shares is replaced by recording the server's share URL; the completion is never
        // called, so no share list appears.
        connector.setListShares([this](const platform::ServerAddress& server, ServerShareList::Completion) {
            listedServers.push_back(server.shareUrl().string());
        });
        connector.setNetworkServers(&servers);
        // show() creates the dialog, so dialog() is read only after it and must not be null.
        connector.show();
        dialog = connector.dialog();
        ASSERT_NE(dialog, nullptr);
    }

    // The rows of the network list: name, then address.
    std::vector<std::pair<std::string, std::string>> rows() const {
        std::vector<std::pair<std::string, std::string>> shown;
        QListWidget* list = dialog->networkServerList();
        // A hidden list gives no rows, so addressOf stays empty until the list is shown with
        // entries.
        if (!list->isVisible()) return shown;
        for (int row = 0; row < list->count(); ++row)
            shown.emplace_back(list->item(row)->text().toStdString(),
                               list->item(row)->data(Qt::UserRole).toString().toStdString());
        return shown;
    }
    std::optional<std::string> addressOf(const std::string& name) const {
        for (const auto& [shown, address] : rows())
            if (shown == name) return address;
        return std::nullopt;
    }
    // Unlike rows(), this finds the item even while the list is hidden.
    QListWidgetItem* itemNamed(const std::string& name) const {
        QListWidget* list = dialog->networkServerList();
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->text().toStdString() == name) return list->item(row);
        return nullptr;
    }
    // GVfs hears Avahi, and Avahi the network, within a few seconds.
    static bool eventually(const std::function<bool()>& condition) {
        return testsupport::runUntil(condition, 60s);
    }

    const std::string announcedName = environment("LANTERRA_TEST_ANNOUNCED_NAME");
    const std::string announcedAddress = "smb://" + environment("LANTERRA_TEST_ANNOUNCED_ADDRESS") + ":" +
                                         environment("LANTERRA_TEST_ANNOUNCED_PORT") + "/";
    // Members are built in declaration order: platform before the connector that reads its user
    // defaults, and logged before the server list whose logger appends to it; destruction runs the
    // other way, so the connector goes before the list it was given.
    headless::HeadlessPlatform platform;
    std::vector<std::string> logged;
    // Every line the server list logs is kept; the first test expects none.
    NetworkServerList servers{[this](std::string_view line) { logged.emplace_back(line); }};
    std::vector<platform::ServerAddress> mounted;
    std::vector<std::string> listedServers;
    ConnectToServerPresenter connector{platform.standardUserDefaults(),
                                       [this](const platform::ServerAddress& address, std::function<void()>) {
                                           mounted.push_back(address);
                                       }};
    ConnectToServerDialog* dialog = nullptr;
};

TEST_F(NetworkServersInConnectToServerTest, TheServerAnnouncedOnTheNetworkIsListedAndChoosingItListsItsShares) {
    ASSERT_TRUE(eventually([&] { return addressOf(announcedName).has_value(); }))
        << "the announced server was never listed; logged: " << ::testing::PrintToString(logged);
    EXPECT_EQ(addressOf(announcedName), announcedAddress);
    EXPECT_TRUE(logged.empty()) << ::testing::PrintToString(logged);

    // Double-clicking the server is typing its address and connecting: a
    // server alone has its shares listed.
    QListWidget* list = dialog->networkServerList();
    QListWidgetItem* item = itemNamed(announcedName);
    ASSERT_NE(item, nullptr);
    list->setCurrentItem(item);
    emit list->itemActivated(item);
    EXPECT_EQ(dialog->addressField()->text().toStdString(), announcedAddress);
    // Activation asks for the shares of exactly that one address and mounts nothing.
    EXPECT_EQ(listedServers, std::vector<std::string>{announcedAddress});
    EXPECT_TRUE(mounted.empty());
}

TEST_F(NetworkServersInConnectToServerTest, AServerAnnouncedOrWithdrawnWhileTheDialogIsOpenComesAndGoes) {
    ASSERT_TRUE(eventually([&] { return addressOf(announcedName).has_value(); }));
    // Selecting the announced server first lets the test check that rows added and removed later
    // keep the selection.
    dialog->networkServerList()->setCurrentItem(itemNamed(announcedName));

    // An sftp server announced on this machine's own daemon, then withdrawn.
    QProcess publisher;
    publisher.start("avahi-publish", {"--service", "Late Files", "_sftp-ssh._tcp", "2222"});
    ASSERT_TRUE(publisher.waitForStarted());
    EXPECT_TRUE(eventually([&] { return addressOf("Late Files").has_value(); }))
        << "rows: " << ::testing::PrintToString(rows());
    const auto late = addressOf("Late Files");
    ASSERT_TRUE(late.has_value());
    EXPECT_EQ(late->substr(0, 7), "sftp://");
    // Only the scheme and the port suffix are checked; the host between them is not.
    EXPECT_EQ(late->substr(late->size() - 6), ":2222/");
    // The server chosen before stays chosen.
    QListWidgetItem* current = dialog->networkServerList()->currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text().toStdString(), announcedName);

    publisher.terminate();
    ASSERT_TRUE(publisher.waitForFinished());
    // Terminating avahi-publish withdraws the service, and its row must go while the first server
    // stays.
    EXPECT_TRUE(eventually([&] { return !addressOf("Late Files").has_value(); }))
        << "rows: " << ::testing::PrintToString(rows());
    EXPECT_TRUE(addressOf(announcedName).has_value());
}

}  // namespace
}  // namespace lanterra::desktop
