// The status menu: its rows, what each item carries, and its rebuild at
// every opening.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>

#include "app/AppTestSupport.h"
#include "app/DirectoryMenu.h"
#include "servers/ServerStore.h"

namespace lanterra {
namespace {

using apptest::describe;
using apptest::itemTitled;
using apptest::LaunchedAppTest;
using apptest::networkVolume;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class StatusMenuTest : public LaunchedAppTest {
protected:
    void SetUp() override {
        platform.mainBundle().setLocalizedString("menu.restart_format", "Restart %@");
        platform.mainBundle().setLocalizedString("menu.quit_format", "Quit %@");
    }
};

TEST_F(StatusMenuTest, ListsVolumesThenUnmountedFavouritesThenTheFixedCommands) {
    platform.files().addVolume(networkVolume("/Volumes/B", "B"));
    platform.files().addVolume(networkVolume("/Volumes/a", "a"));
    ServerStore::save({
        ServerEntry{"smb://nas/Zeta", "", true, false},
        ServerEntry{"smb://nas/Music", "", false, true},  // not a favourite
        ServerEntry{"smb://nas/a", "", true, false},      // mounted: shown as a volume only
        ServerEntry{"afp://old/Alpha", "bob", true, false},
        ServerEntry{"smb://nas/My Share", "", true, false},  // not a URL: always listed
    });
    launch();

    auto& menu = openStatusMenu();
    EXPECT_THAT(describe(menu), ElementsAre("サーバへ接続… -> connectToServer key=k",
                                            "---",
                                            "接続中のサーバ [disabled]",
                                            "a [submenu]",
                                            "a を取り出す -> ejectVolume: mask=option [alternate]",
                                            "B [submenu]",
                                            "B を取り出す -> ejectVolume: mask=option [alternate]",
                                            "---",
                                            "お気に入りサーバー [disabled]",
                                            "Zeta  (nas) -> connectFavorite:",
                                            "Alpha  (old) -> connectFavorite:",
                                            "smb://nas/My Share -> connectFavorite:",
                                            "---",
                                            "menu.system_access -> showSystemAccess",
                                            "サーバー設定… -> showAutoConnectSettings",
                                            "ログイン時に起動 -> toggleLoginItem",
                                            "---",
                                            "menu.about -> showAboutPanel",
                                            "menu.check_for_updates -> checkForUpdates:",
                                            "---",
                                            "Restart Lanterra -> restartApp",
                                            "Quit Lanterra -> quit key=q"));

    // Every action goes to the delegate, except the update check.
    for (const auto& item : menu.items()) {
        if (!item->action()) continue;
        if (*item->action() == "checkForUpdates:") {
            EXPECT_EQ(item->target(), delegate->updaterController);
        } else {
            EXPECT_EQ(item->target(), delegate) << item->title();
        }
    }
}

TEST_F(StatusMenuTest, VolumeItemsCarryIconSubmenuAndEjectUrl) {
    platform.workspace().setIconNaturalSize(platform::Size{128, 128});
    platform.files().addVolume(networkVolume("/Volumes/Share", "Share"));
    launch();
    auto& menu = openStatusMenu();

    auto volume = menu.itemAt(3);
    auto eject = menu.itemAt(4);
    ASSERT_EQ(volume->title(), "Share");
    ASSERT_TRUE(volume->image());
    EXPECT_EQ(volume->image()->size, (platform::Size{16, 16}));
    auto submenu = std::dynamic_pointer_cast<DirectoryMenu>(volume->submenu());
    ASSERT_NE(submenu, nullptr);
    const auto volumeUrl = platform::Url::fileUrl("/Volumes/Share", true);
    EXPECT_EQ(submenu->directoryURL, volumeUrl);
    EXPECT_FALSE(submenu->loaded);
    EXPECT_THAT(describe(*submenu), ElementsAre("\u2026 [disabled]"));

    const auto* ejectUrl = std::any_cast<platform::Url>(&eject->representedObject());
    ASSERT_NE(ejectUrl, nullptr);
    EXPECT_EQ(*ejectUrl, volumeUrl);
    EXPECT_EQ(eject->keyEquivalentModifierMask(), platform::ModifierFlags::option);

    // Holding Option turns the volume into its eject command.
    platform.menus().setOptionKeyHeld(true);
    EXPECT_EQ(platform.menus().visibleItems(menu).at(3), eject);
    platform.menus().setOptionKeyHeld(false);
    EXPECT_EQ(platform.menus().visibleItems(menu).at(3), volume);
}

TEST_F(StatusMenuTest, FavouritesCarryTheirAddressAsAString) {
    ServerStore::save({ServerEntry{"smb://nas/Zeta", "", true, false}});
    launch();
    auto item = itemTitled(openStatusMenu(), "Zeta  (nas)");
    ASSERT_NE(item, nullptr);
    const auto* address = std::any_cast<std::string>(&item->representedObject());
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(*address, "smb://nas/Zeta");
}

TEST_F(StatusMenuTest, WithoutVolumesOrFavouritesShowsThePlaceholderAndNoFavouritesSection) {
    ServerStore::save({ServerEntry{"smb://nas/Music", "", false, false}});
    launch();
    auto lines = describe(openStatusMenu());
    ASSERT_GE(lines.size(), 6u);
    EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + 6),
                ElementsAre("サーバへ接続… -> connectToServer key=k", "---", "接続中のサーバ [disabled]",
                            "（なし） [disabled]", "---", "menu.system_access -> showSystemAccess"));
    EXPECT_EQ(lines.size(), 14u);
}

TEST_F(StatusMenuTest, EveryOpeningRebuildsFromTheStateOfThatMoment) {
    ServerStore::save({ServerEntry{"smb://nas/Docs", "", true, false}});
    launch();
    auto& first = openStatusMenu();
    EXPECT_THAT(apptest::titles(first), ::testing::Contains("Docs  (nas)"));
    EXPECT_THAT(apptest::titles(first), ::testing::Contains("（なし）"));
    auto firstLoginItem = delegate->loginItem;
    EXPECT_EQ(firstLoginItem, itemTitled(first, "ログイン時に起動"));
    EXPECT_EQ(firstLoginItem->state(), platform::ControlState::off);
    const auto enumerations = platform.record().details("mountedVolumes").size();

    // Between the openings: the favourite's share gets mounted and another
    // favourite is saved.
    platform.files().addVolume(networkVolume("/Volumes/Docs", "Docs"));
    ServerStore::save({ServerEntry{"smb://nas/Docs", "", true, false}, ServerEntry{"smb://nas/New", "", true, false}});

    // The volumes are asked for afresh, once: the volume rows and the
    // favourites left out for being mounted come from the same answer.
    auto& second = openStatusMenu();
    EXPECT_EQ(platform.record().details("mountedVolumes").size(), enumerations + 1);
    auto lines = apptest::titles(second);
    EXPECT_THAT(std::vector<std::string>(lines.begin() + 2, lines.begin() + 9),
                ElementsAre("接続中のサーバ", "Docs", "Docs を取り出す", "---", "お気に入りサーバー", "New  (nas)",
                            "---"));
    EXPECT_NE(delegate->loginItem, firstLoginItem);
    EXPECT_EQ(delegate->loginItem, itemTitled(second, "ログイン時に起動"));
}

TEST_F(StatusMenuTest, AFavouriteWhoseRootIsMountedIsNotListed) {
    platform.files().setVolumesDirectoryPath(std::nullopt);
    ServerStore::save({ServerEntry{"sftp://nas:2222/", "", true, false}, ServerEntry{"sftp://nas:2200/", "", true, false}});
    auto volume = networkVolume("/run/user/0/gvfs/sftp:host=nas,port=2222", "nas");
    volume.urlForRemounting = platform::Url::parse("sftp://nas:2222/");
    platform.files().addVolume(volume);
    launch();
    const platform::Menu& menu = openStatusMenu();
    std::vector<std::string> favourites;
    for (const auto& item : menu.items()) {
        if (item->action() == platform::Selector("connectFavorite:"))
            favourites.push_back(std::any_cast<std::string>(item->representedObject()));
    }
    EXPECT_EQ(favourites, std::vector<std::string>{"sftp://nas:2200/"});
}

}  // namespace
}  // namespace lanterra
