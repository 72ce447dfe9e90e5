// Saving the shares mounted now in one step: which mounts become new
// servers, with what address and user name, and the settings window's
// button that adds them.

#include "app/MountedSharesNotSaved.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <utility>

#include "app/AppTestSupport.h"
#include "platform/headless/windows/AlertAnswer.h"
#include "platform/headless/windows/WindowTracker.h"
#include "platform/windows/Alert.h"
#include "platform/windows/Button.h"
#include "servers/AutoConnectSettingsWindowController.h"
#include "servers/ServerStore.h"
#include "support/ViewSearch.h"

namespace lanterra {
namespace {

using apptest::networkVolume;

}  // namespace

// Readable failures.
void PrintTo(const ServerEntry& entry, std::ostream* out) {
    *out << '{' << entry.address << ", user \"" << entry.username << "\", " << (entry.favorite ? "favourite" : "-")
         << ", " << (entry.autoConnect ? "auto" : "-") << '}';
}

namespace {

struct Mount {
    std::string path;
    std::string mountedFrom;  // "" for a mount whose origin is not told
};

struct Case {
    const char* what;
    std::vector<Mount> mounts;
    std::vector<std::string> saved;
    std::vector<ServerEntry> added;
};

class MountedSharesNotSavedTest : public ::testing::TestWithParam<Case> {
protected:
    headless::HeadlessPlatform platform;
};

TEST_P(MountedSharesNotSavedTest, OffersTheMountsNoSavedServerStandsFor) {
    std::vector<std::string> paths;
    for (const Mount& mount : GetParam().mounts) {
        headless::VirtualVolume volume = networkVolume(mount.path);
        if (!mount.mountedFrom.empty()) volume.urlForRemounting = platform::Url::parse(mount.mountedFrom);
        platform.files().addVolume(volume);
        paths.push_back(mount.path);
    }
    std::vector<ServerEntry> saved;
    for (const auto& address : GetParam().saved) saved.push_back(ServerEntry{address, "", true, false});

    const auto added = mountedSharesNotSaved(saved, paths);

    EXPECT_EQ(added, GetParam().added);
    for (const auto& entry : added) EXPECT_EQ(entry.address.find("secret"), std::string::npos) << entry.address;
}

const auto kGvfs = std::string("/run/user/1000/gvfs/");

INSTANTIATE_TEST_SUITE_P(
    Cases, MountedSharesNotSavedTest,
    ::testing::Values(
        Case{"a share not saved becomes a favourite without the slash after its name",
             {{kGvfs + "smb-share:server=nas,share=music", "smb://nas/music/"}},
             {},
             {{"smb://nas/music", "", true, false}}},
        Case{"the user name moves from the address to the entry; a root keeps its slash",
             {{kGvfs + "sftp:host=nas,port=2222,user=anna", "sftp://anna@nas:2222/"}},
             {},
             {{"sftp://nas:2222/", "anna", true, false}}},
        Case{"a password in the origin is never taken",
             {{kGvfs + "ftp:host=files,user=bob", "ftp://bob:secret@files/pub/"}},
             {},
             {{"ftp://files/pub", "bob", true, false}}},
        Case{"a saved server of the same share, smb names in any case",
             {{kGvfs + "smb-share:server=nas,share=music", "smb://nas/music/"}},
             {"smb://nas/Music"},
             {}},
        Case{"a saved root of the same server and port",
             {{kGvfs + "sftp:host=nas,port=2222", "sftp://nas:2222/"}},
             {"sftp://nas:2222/"},
             {}},
        Case{"a saved server elsewhere leaves the mount to add",
             {{kGvfs + "smb-share:server=nas,share=music", "smb://nas/music/"}},
             {"smb://other/photos"},
             {{"smb://nas/music", "", true, false}}},
        Case{"a mount whose origin is not told", {{"/mnt/music", ""}}, {}, {}},
        Case{"an origin that is no share address", {{kGvfs + "http:host=x", "http://x/"}}, {}, {}},
        Case{"two mounts of one address give one entry",
             {{kGvfs + "smb-share:server=nas,share=music", "smb://nas/music/"},
              {kGvfs + "smb-share:server=nas,share=music,user=anna", "smb://anna@nas/music/"}},
             {},
             {{"smb://nas/music", "", true, false}}}),
    [](const auto& testInfo) {
        std::string name = testInfo.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

class AddMountedSharesTest : public apptest::LaunchedAppTest {
protected:
    headless::WindowTracker& user() { return platform.windows(); }

    std::shared_ptr<platform::Button> addMountedButton() {
        auto windows = platform.windows().visibleWindows();
        if (windows.empty()) return nullptr;
        for (const auto& button : testsupport::viewsOfKind<platform::Button>(windows.front()->contentView()))
            if (button->action() == "addMountedShares") return button;
        return nullptr;
    }
};

TEST_F(AddMountedSharesTest, TheSettingsWindowAddsTheMountedSharesOnceAndThenSaysThereAreNoneLeft) {
    ServerStore::save({ServerEntry{"smb://nas/photos", "", true, true}});
    for (const auto& [path, origin] : {std::pair{kGvfs + "smb-share:server=nas,share=photos", "smb://nas/photos/"},
                                       std::pair{kGvfs + "smb-share:server=nas,share=music", "smb://nas/music/"}}) {
        headless::VirtualVolume volume = networkVolume(path);
        volume.urlForRemounting = platform::Url::parse(origin);
        platform.files().addVolume(volume);
    }
    launch();
    delegate->settingsController->showWindow();
    auto button = addMountedButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->frame(), platform::Rect::make(330, 20, 210, 28));
    EXPECT_TRUE(button->isEnabled());

    ASSERT_TRUE(user().click(*button));
    EXPECT_EQ(ServerStore::load(), (std::vector<ServerEntry>{{"smb://nas/photos", "", true, true},
                                                             {"smb://nas/music", "", true, false}}));
    EXPECT_TRUE(user().shownAlerts().empty());
    EXPECT_EQ(platform.keychain().itemCount(), 0u) << "no password comes with a mounted share";

    // Everything mounted is listed now: the user is told, nothing changes.
    user().answerNextAlert(headless::AlertAnswer{.button = 0});
    ASSERT_TRUE(user().click(*button));
    ASSERT_EQ(user().shownAlerts().size(), 1u);
    EXPECT_EQ(user().shownAlerts().back()->messageText(),
              platform.mainBundle().localizedString("settings.add_mounted.none"));
    EXPECT_EQ(ServerStore::load().size(), 2u);
}

}  // namespace
}  // namespace lanterra
