// The desktop's Connect to Server dialog, driven as a user would.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "platform/desktop/connect/ConnectToServerPresenter.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/EventLoop.h"

namespace lanterra::desktop {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ConnectToServerDialogTest : public ::testing::Test {
protected:
    ConnectToServerDialog& open() {
        connector.show();
        ConnectToServerDialog* dialog = connector.dialog();
        if (dialog == nullptr) throw std::logic_error("the dialog did not open");
        return *dialog;
    }
    void type(ConnectToServerDialog& dialog, const QString& text) {
        dialog.addressField()->clear();
        QTest::keyClicks(dialog.addressField(), text);
    }
    std::vector<std::string> mountedUrls() const {
        std::vector<std::string> urls;
        for (const auto& address : mounted) urls.push_back(address.shareUrl().string());
        return urls;
    }

    headless::HeadlessPlatform platform;  // its settings stand in for the file
    std::vector<platform::ServerAddress> mounted;
    // Runs what the mount would run once the share is there.
    std::vector<std::function<void()>> whenMounted;
    ConnectToServerPresenter connector{platform.standardUserDefaults(),
                                       [this](const platform::ServerAddress& address, std::function<void()> done) {
                                           mounted.push_back(address);
                                           whenMounted.push_back(std::move(done));
                                       }};
};

TEST_F(ConnectToServerDialogTest, ConnectMountsTheTypedShareWithItsPasswordAndRemembersItWithout) {
    auto& dialog = open();
    EXPECT_TRUE(dialog.isVisible());
    type(dialog, "smb://alice:Tr0ub4dor@nas.local/Public");
    QTest::mouseClick(dialog.connectButton(), Qt::LeftButton);

    EXPECT_THAT(mountedUrls(), ElementsAre("smb://nas.local/Public"));
    EXPECT_EQ(mounted[0].user(), "alice");
    EXPECT_EQ(mounted[0].password(), "Tr0ub4dor");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.addressField()->text(), "");
    // Remembered once it has mounted.
    EXPECT_FALSE(platform.standardUserDefaults().object(RecentServers::defaultsKey).has_value());
    whenMounted[0]();
    auto stored = platform.standardUserDefaults().object(RecentServers::defaultsKey);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, platform::Value(platform::Array{platform::Value("smb://alice@nas.local/Public")}));

    // Opened again, the address is offered without the password.
    auto& again = open();
    EXPECT_EQ(&again, &dialog);
    ASSERT_EQ(again.recentList()->count(), 1);
    EXPECT_EQ(again.recentList()->item(0)->text(), "smb://alice@nas.local/Public");
}

TEST_F(ConnectToServerDialogTest, ABareHostMeansSmbAndReturnConnects) {
    auto& dialog = open();
    type(dialog, "nas.local/Public");
    QTest::keyClick(dialog.addressField(), Qt::Key_Return);
    EXPECT_THAT(mountedUrls(), ElementsAre("smb://nas.local/Public"));
}

TEST_F(ConnectToServerDialogTest, AnAddressOfNoShareIsRefusedWithAReasonAndNothingIsRemembered) {
    auto& dialog = open();
    std::set<QString> reasons;
    for (const char* typed : {"http://nas.local/", "javascript:alert(1)", "smb:/nas/s", "smb://nas:abc/s",
                              "smb://bob:Hunter22@nas/My Share", "nas:abc"}) {
        type(dialog, typed);
        QTest::mouseClick(dialog.connectButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()) << typed;
        EXPECT_FALSE(dialog.problemLabel()->isHidden()) << typed;
        EXPECT_FALSE(dialog.problemLabel()->text().contains("Hunter22")) << typed;
        reasons.insert(dialog.problemLabel()->text());
    }
    // Each kind of fault has its own reason.
    EXPECT_EQ(reasons.size(), 4u);
    EXPECT_THAT(mounted, IsEmpty());
    EXPECT_FALSE(platform.standardUserDefaults().object(RecentServers::defaultsKey).has_value());
    // Typing again takes the reason away.
    QTest::keyClicks(dialog.addressField(), "x");
    EXPECT_TRUE(dialog.problemLabel()->isHidden());
}

TEST_F(ConnectToServerDialogTest, ARecentServerFillsTheFieldAndConnectsWhenActivated) {
    RecentServers(platform.standardUserDefaults()).remember(*platform::ServerAddress::from("sftp://files.example/home"));
    RecentServers(platform.standardUserDefaults()).remember(*platform::ServerAddress::from("smb://nas.local/Public"));
    auto& dialog = open();
    ASSERT_EQ(dialog.recentList()->count(), 2);

    auto* older = dialog.recentList()->item(1);
    const QRect place = dialog.recentList()->visualItemRect(older);
    QTest::mouseClick(dialog.recentList()->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(dialog.addressField()->text(), "sftp://files.example/home");
    EXPECT_THAT(mounted, IsEmpty());

    QTest::mouseDClick(dialog.recentList()->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_THAT(mountedUrls(), ElementsAre("sftp://files.example/home"));
    whenMounted[0]();
    EXPECT_THAT(RecentServers(platform.standardUserDefaults()).addresses(),
                ElementsAre("sftp://files.example/home", "smb://nas.local/Public"));
}

TEST_F(ConnectToServerDialogTest, AConnectThatFailsIsNotRemembered) {
    auto& dialog = open();
    type(dialog, "smb://alice:Tr0ub4dor@nas.local/Public");
    QTest::keyClick(dialog.addressField(), Qt::Key_Return);
    ASSERT_EQ(mounted.size(), 1u);
    // The mount never calls back: it failed.
    EXPECT_FALSE(platform.standardUserDefaults().object(RecentServers::defaultsKey).has_value());
    EXPECT_EQ(open().recentList()->count(), 0);
}

TEST_F(ConnectToServerDialogTest, CancelClosesWithoutMounting) {
    auto& dialog = open();
    type(dialog, "nas.local/Public");
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_THAT(mounted, IsEmpty());
}

// A server alone lists its shares in the dialog; choosing one connects to it.
class ServerSharesDialogTest : public ConnectToServerDialogTest {
protected:
    ServerSharesDialogTest() {
        connector.setListShares([this](const platform::ServerAddress& server, ServerShareList::Completion done) {
            listed.push_back(server.withoutPassword().string());
            answer = std::move(done);
        });
    }
    std::vector<std::string> listed;
    ServerShareList::Completion answer;
};

TEST_F(ServerSharesDialogTest, AServerAloneListsItsSharesAndChoosingOneConnectsToIt) {
    auto& dialog = open();
    type(dialog, "bob@nas.local:4450");
    QTest::keyClick(dialog.addressField(), Qt::Key_Return);

    EXPECT_THAT(listed, ElementsAre("smb://bob@nas.local:4450"));
    EXPECT_THAT(mounted, IsEmpty());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.progressLabel()->isHidden()) << "nothing says the shares are being looked for";
    EXPECT_TRUE(dialog.progressLabel()->text().contains("nas.local"));
    EXPECT_FALSE(dialog.connectButton()->isEnabled());

    answer({.listed = true, .shares = {"Music", "Public"}, .problem = ""});
    EXPECT_TRUE(dialog.progressLabel()->isHidden());
    ASSERT_FALSE(dialog.shareList()->isHidden());
    ASSERT_EQ(dialog.shareList()->count(), 2);
    EXPECT_EQ(dialog.shareList()->currentItem()->text(), "Music");

    // The second share, then Connect: mounted with the server's user name.
    dialog.shareList()->setCurrentRow(1);
    QTest::mouseClick(dialog.connectButton(), Qt::LeftButton);
    EXPECT_THAT(mountedUrls(), ElementsAre("smb://nas.local:4450/Public"));
    EXPECT_EQ(mounted[0].user(), "bob");
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ServerSharesDialogTest, NoSharesOrAListingThatFailedIsToldAndAShareAddressIsMountedAsItIs) {
    struct Case {
        const char* what;
        ServerShareList::Result result;
        bool told;
    };
    for (const Case& c : {Case{"no shares", {.listed = true, .shares = {}, .problem = ""}, true},
                          Case{"listing failed", {.listed = false, .shares = {}, .problem = "Connection reset"}, true},
                          Case{"mount failed, told by its notice", {}, false}}) {
        SCOPED_TRACE(c.what);
        auto& dialog = open();
        type(dialog, "smb://nas.local/");
        QTest::mouseClick(dialog.connectButton(), Qt::LeftButton);
        answer(c.result);
        EXPECT_TRUE(dialog.progressLabel()->isHidden());
        EXPECT_TRUE(dialog.shareList()->isHidden());
        EXPECT_EQ(!dialog.problemLabel()->isHidden(), c.told);
        EXPECT_TRUE(dialog.connectButton()->isEnabled());
        if (!c.result.problem.empty()) {
            EXPECT_TRUE(dialog.problemLabel()->text().contains(QString::fromStdString(c.result.problem)));
        }
        EXPECT_TRUE(dialog.isVisible());
    }
    EXPECT_THAT(mounted, IsEmpty());

    // A share address is mounted as it is, without listing.
    listed.clear();
    auto& dialog = open();
    type(dialog, "smb://nas.local/Public");
    QTest::mouseClick(dialog.connectButton(), Qt::LeftButton);
    EXPECT_THAT(listed, IsEmpty());
    EXPECT_THAT(mountedUrls(), ElementsAre("smb://nas.local/Public"));
}

TEST_F(ServerSharesDialogTest, TypingAnotherAddressPutsTheShareListAway) {
    auto& dialog = open();
    type(dialog, "nas.local");
    QTest::mouseClick(dialog.connectButton(), Qt::LeftButton);
    answer({.listed = true, .shares = {"Public"}, .problem = ""});
    ASSERT_FALSE(dialog.shareList()->isHidden());
    QTest::keyClicks(dialog.addressField(), "/Music");
    EXPECT_TRUE(dialog.shareList()->isHidden());
    QTest::mouseClick(dialog.connectButton(), Qt::LeftButton);
    EXPECT_THAT(mountedUrls(), ElementsAre("smb://nas.local/Music"));
}

TEST(ServerShareListTest, WhatNamesAServerAloneAndTheAddressOfItsShares) {
    struct Case {
        const char* address;
        bool serverOnly;
        const char* shareAddress;  // of the share "My Music"
    };
    for (const Case& c : {Case{"smb://nas", true, "smb://nas/My%20Music"},
                          Case{"smb://nas/", true, "smb://nas/My%20Music"},
                          Case{"smb://bob:secret@nas:4450/", true, "smb://bob@nas:4450/My%20Music"},
                          Case{"smb://nas/Public", false, nullptr},
                          Case{"sftp://nas/", false, nullptr},
                          Case{"afp://nas", false, nullptr}}) {
        SCOPED_TRACE(c.address);
        const auto address = platform::ServerAddress::from(c.address);
        ASSERT_TRUE(address);
        EXPECT_EQ(ServerShareList::namesServerOnly(*address), c.serverOnly);
        if (c.shareAddress) {
            EXPECT_EQ(ServerShareList::shareAddress(*address, "My Music"), c.shareAddress);
        }
    }
}

}  // namespace
}  // namespace lanterra::desktop
