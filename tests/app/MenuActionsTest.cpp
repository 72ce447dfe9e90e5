// Choosing a favourite server and the eject alternative of a volume in the
// status menu.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "platform/headless/windows/WindowTracker.h"
#include "servers/KeychainHelper.h"
#include "servers/ServerStore.h"
#include "support/MountRequests.h"

namespace lanterra {
namespace {

using apptest::itemTitled;
using apptest::networkVolume;

class MenuActionsTest : public apptest::LaunchedAppTest {
protected:
    void SetUp() override {
        launch();
        // The launch block: the permission check and the auto-connect decision.
        platform.clock().drain();
    }

    // The mounts asked for; nothing may be opened as a URL instead.
    std::vector<std::string> opened() {
        EXPECT_TRUE(platform.workspace().openedUrls().empty());
        return testsupport::describeMounts(platform);
    }
    // The favourite items of the status menu, in order.
    std::vector<std::shared_ptr<platform::MenuItem>> favoriteItems() {
        std::vector<std::shared_ptr<platform::MenuItem>> items;
        for (const auto& item : openStatusMenu().items())
            if (item->action() == "connectFavorite:") items.push_back(item);
        return items;
    }
    std::shared_ptr<platform::MenuItem> ejectItem(const std::string& volumeName) {
        platform.menus().setOptionKeyHeld(true);
        return itemTitled(openStatusMenu(), volumeName + " を取り出す");
    }
};

TEST_F(MenuActionsTest, AFavouriteIsMountedWithItsUserNameAndWhereItsPasswordIsKept) {
    ServerStore::save({ServerEntry{"smb://nas/Media", "alice", true, false}});
    platform.keychain().presetItem(KeychainHelper::kKeychainService, "smb://nas/Media", "p@ss");

    const auto items = favoriteItems();
    ASSERT_EQ(items.size(), 1u);
    platform.menus().choose(*items[0]);

    EXPECT_EQ(opened(), std::vector<std::string>{"alice at smb://nas/Media"});
    // The password stays in the keychain: the request names its item.
    ASSERT_EQ(testsupport::mountRequests(platform).size(), 1u);
    EXPECT_EQ(testsupport::mountRequests(platform)[0].passwordItem,
              (platform::MountRequest::SecretItem{KeychainHelper::kKeychainService, "smb://nas/Media"}));
    EXPECT_TRUE(platform.windows().visibleWindows().empty()) << "a favourite goes through no countdown";
    EXPECT_TRUE(platform.processLog().lines().empty());
}

TEST_F(MenuActionsTest, OfTwoServersWithTheSameAddressTheFirstIsConnected) {
    ServerStore::save({ServerEntry{"smb://nas/Media", "alice", false, false},
                       ServerEntry{"smb://nas/Media", "bob", true, false}});

    const auto items = favoriteItems();
    ASSERT_EQ(items.size(), 1u);
    platform.menus().choose(*items[0]);

    // The first in stored order, though only the second is a favourite.
    EXPECT_EQ(opened(), std::vector<std::string>{"alice at smb://nas/Media"});
}

TEST_F(MenuActionsTest, AFavouriteRemovedSinceTheMenuWasBuiltConnectsNothing) {
    ServerStore::save({ServerEntry{"smb://nas/Media", "alice", true, false}});
    const auto items = favoriteItems();
    ASSERT_EQ(items.size(), 1u);

    ServerStore::save({ServerEntry{"smb://nas/Other", "alice", true, false}});
    platform.menus().choose(*items[0]);

    EXPECT_EQ(opened(), std::vector<std::string>{});
}

TEST_F(MenuActionsTest, AFavouriteWhoseAddressCannotBeMountedIsLoggedWithTheReason) {
    ServerStore::save({ServerEntry{"smb://nas/My Share", "", true, false}, ServerEntry{"nas", "alice", true, false},
                       ServerEntry{"smb://bob:pa/ss@nas/Share", "", true, false}});
    platform.keychain().presetItem(KeychainHelper::kKeychainService, "nas", "s3cret");

    const auto items = favoriteItems();
    ASSERT_EQ(items.size(), 3u);
    for (const auto& item : items) platform.menus().choose(*item);

    EXPECT_EQ(opened(), std::vector<std::string>{});
    // Named when the address holds no user information, which might hold a
    // password.
    EXPECT_EQ(platform.processLog().lines(),
              (std::vector<std::string>{
                  "Lanterra mount error: the address of “smb://nas/My Share” cannot be mounted: "
                  "server.address.problem.not_a_url",
                  "Lanterra mount error: the address of “nas” cannot be mounted: server.address.problem.no_scheme",
                  "Lanterra mount error: the address of a saved server cannot be mounted: "
                  "server.address.problem.bad_port"}));
}

TEST_F(MenuActionsTest, ActionsIgnoreItemsThatCarryTheWrongKindOfObject) {
    ServerStore::save({ServerEntry{"smb://nas/Media", "", true, false}});
    auto favorite = platform::MenuItem::make("favourite", "connectFavorite:");
    favorite->setTarget(delegate);
    favorite->setRepresentedObject(platform::Url::parse("smb://nas/Media").value());
    auto eject = platform::MenuItem::make("eject", "ejectVolume:");
    eject->setTarget(delegate);
    eject->setRepresentedObject(std::string("/Volumes/Media"));

    EXPECT_TRUE(delegate->performAction("connectFavorite:", favorite.get()));
    EXPECT_TRUE(delegate->performAction("ejectVolume:", eject.get()));
    EXPECT_TRUE(delegate->performAction("ejectVolume:", nullptr));
    platform.clock().drain();

    EXPECT_EQ(opened(), std::vector<std::string>{});
    EXPECT_EQ(platform.record().details("eject"), std::vector<std::string>{});
}

TEST_F(MenuActionsTest, TheEjectAlternativeUnmountsTheVolumeAndLogsNothingWhenItWorks) {
    platform.files().addVolume(networkVolume("/Volumes/Media", "Media"));
    platform.menus().choose(*ejectItem("Media"));
    platform.clock().drain();

    EXPECT_EQ(platform.record().details("eject"), std::vector<std::string>{"file:///Volumes/Media/"});
    EXPECT_TRUE(platform.processLog().lines().empty());
}

TEST_F(MenuActionsTest, AFailedEjectWritesExactlyOneLogLineAndNothingElse) {
    platform.files().addVolume(networkVolume("/Volumes/Media", "Media"));
    const platform::Error busy{"NSOSStatusErrorDomain", -47, "The volume is in use.\nClose its files.",
                               {{"program", "umount"}, {"message", "target is busy"}}};
    platform.workspace().failEjecting(platform::Url::fileUrl("/Volumes/Media", true), busy);
    auto eject = ejectItem("Media");
    const size_t eventsBefore = platform.record().events().size();

    platform.menus().choose(*eject);
    platform.clock().drain();

    ASSERT_EQ(platform.processLog().lines().size(), 1u);
    const std::string line = platform.processLog().lines()[0];
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.rfind("Lanterra eject error: Error Domain=NSOSStatusErrorDomain Code=-47 ", 0), 0u) << line;
    EXPECT_NE(line.find("target is busy"), std::string::npos) << line;
    // Only the eject request and its log line: no alert, no window, no
    // rebuild of the menu.
    std::vector<std::string> kinds;
    for (size_t i = eventsBefore; i < platform.record().events().size(); ++i) kinds.push_back(platform.record().events()[i].kind);
    EXPECT_EQ(kinds, (std::vector<std::string>{"eject", "log"}));
    EXPECT_TRUE(platform.windows().visibleWindows().empty());
    EXPECT_TRUE(platform.windows().shownAlerts().empty());
}

}  // namespace
}  // namespace lanterra
