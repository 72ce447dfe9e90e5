// A share mounted outside the utility (as a file manager mounts it, through
// GVfs) is listed under the connected servers, and its submenus browse the
// share's folders on the server.

#include <QAction>
#include <QMenu>

#include "desktop/journeys/ShareJourneyTest.h"
#include "platform/desktop/services/workspace/FileManagerName.h"
#include "servers/ServerStore.h"

namespace lanterra::desktop {
namespace {

const std::string kConnectedHeader = "接続中のサーバ";
const std::string kFavoritesHeader = "お気に入りサーバー";
// The first item of a folder's submenu, after the desktop's file manager.
std::string openInFiles() { return defaultFileManagerName() + "で開く"; }

using MountedShareJourney = ShareJourneyTest;

TEST_F(MountedShareJourney, AShareMountedThroughGvfsIsListedAndItsFoldersBrowse) {
    runUtility([&] {
        QMenu& before = openStatusMenu();
        EXPECT_EQ(section(before, kConnectedHeader), std::vector<std::string>{"（なし）"});
        before.hide();

        ASSERT_TRUE(mountWithGio(share.password));
        // GVfs's FUSE bridge hears of the mount a moment after gio returns.
        ASSERT_TRUE(eventually([&] { return share.isMounted(); }));

        // Listed once this process's GIO has heard of the new mount.
        std::vector<std::string> connected;
        ASSERT_TRUE(eventually([&] {
            connected = section(openStatusMenu(), kConnectedHeader);
            return connected != std::vector<std::string>{"（なし）"};
        })) << "the mounted share is not listed";
        ASSERT_EQ(connected.size(), 1u) << "connected: " << ::testing::PrintToString(connected);
        QMenu& menu = openStatusMenu();
        QAction* volume = visibleItem(menu, connected.front());
        ASSERT_NE(volume, nullptr);
        ASSERT_NE(volume->menu(), nullptr) << "the volume has no submenu";

        QMenu& root = openSubmenu(*volume);
        EXPECT_EQ(listingOf(root), (std::vector<std::string>{openInFiles(), "-", "Documents", "Empty folder",
                                                              "Photos", "readme.txt"}));

        QAction* documents = visibleItem(root, "Documents");
        ASSERT_NE(documents, nullptr);
        QMenu& documentsMenu = openSubmenu(*documents);
        EXPECT_EQ(listingOf(documentsMenu), (std::vector<std::string>{openInFiles(), "-", "Reports", "notes.txt"}));
        documentsMenu.hide();

        QAction* empty = visibleItem(root, "Empty folder");
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(listingOf(openSubmenu(*empty)), (std::vector<std::string>{openInFiles(), "-", "（空）"}));
        menu.hide();
    });
}

// GVfs names the share in lower case ("public"); the favourite keeps the
// server's spelling ("Public"). SMB share names ignore case, so the
// favourite counts as mounted; one for another share of the server does not.
TEST_F(MountedShareJourney, AFavouriteWhoseShareGvfsMountedIsListedOnlyAsAVolume) {
    const ServerEntry mounted{share.address(), share.user, true, false};
    const ServerEntry other{"smb://" + share.host + ":" + share.port + "/Other", share.user, true, false};
    platform();
    ServerStore::save({mounted, other});

    runUtility([&] {
        QMenu& before = openStatusMenu();
        EXPECT_EQ(section(before, kFavoritesHeader), (std::vector<std::string>{mounted.displayName(),
                                                                                other.displayName()}));
        before.hide();

        ASSERT_TRUE(mountWithGio(share.password));
        std::vector<std::string> favorites;
        EXPECT_TRUE(eventually([&] {
            favorites = section(openStatusMenu(), kFavoritesHeader);
            return favorites.size() < 2;
        })) << "favourites: " << ::testing::PrintToString(favorites);
        QMenu& menu = openStatusMenu();
        EXPECT_EQ(section(menu, kFavoritesHeader), std::vector<std::string>{other.displayName()});
        EXPECT_EQ(section(menu, kConnectedHeader).size(), 1u);
        menu.hide();
    });
}

}  // namespace
}  // namespace lanterra::desktop
