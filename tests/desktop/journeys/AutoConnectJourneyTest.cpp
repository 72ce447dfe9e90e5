// Auto-connect at launch on the desktop: the countdown window counts down
// from three, then the share is mounted through GVfs with the password from
// the Secret Service; a share mounted already is not offered again.

#include <algorithm>

#include <QMenu>
#include <QPushButton>

#include "desktop/journeys/ShareJourneyTest.h"
#include "desktop/journeys/WindowTexts.h"
#include "servers/ServerStore.h"
#include "support/CommandLineSampler.h"

namespace lanterra::desktop {
namespace {

const std::string kCountdownTitle = "自動接続";
const std::string kConnectedHeader = "接続中のサーバ";
const std::vector<std::string> kCountdownTexts{"3 秒後に接続します…", "2 秒後に接続します…", "1 秒後に接続します…",
                                               "接続スタート！"};

class AutoConnectJourney : public ShareJourneyTest {
protected:
    ServerEntry autoConnected() const { return ServerEntry{share.address(), share.user, false, true}; }
    static bool countdownIsShown() { return !labelStartingWith(kCountdownTitle, kCountdownTexts).empty(); }
    // The countdown window's line for `server`.
    static std::string entryLabel(const ServerEntry& server) { return "  \U0001F4C1  " + server.displayName(); }
};

TEST_F(AutoConnectJourney, TheServerIsMountedWhenTheCountdownEnds) {
    saveServer(autoConnected(), share.password);
    testsupport::CommandLineSampler commandLines(testsupport::TestShare::formsOf(share.password));
    WindowTextRecorder windows(kCountdownTitle, kCountdownTexts);

    runUtility([&] {
        EXPECT_TRUE(countdownIsShown()) << "no countdown window at launch";
        std::vector<std::string> countdownWhenMounted;
        ASSERT_TRUE(eventually([&] {
            windows.sample();
            if (!share.isMounted()) return false;
            countdownWhenMounted = windows.labelHistory();
            return true;
        })) << "not mounted; the countdown showed " << ::testing::PrintToString(windows.labelHistory());
        EXPECT_EQ(countdownWhenMounted, kCountdownTexts) << "mounted before the countdown ended";
        EXPECT_TRUE(eventually([] { return !countdownIsShown(); })) << "the countdown window stays open";

        EXPECT_TRUE(eventually([&] {
            const auto connected = section(openStatusMenu(), kConnectedHeader);
            return connected.size() == 1 && connected.front() != "（なし）";
        })) << "the mounted share is not listed";
        openStatusMenu().hide();
    });

    EXPECT_EQ(openedFolders(), std::vector<std::string>{}) << "auto-connect opens no window";
    EXPECT_EQ(windows.labelHistory(), kCountdownTexts);
    EXPECT_NE(std::find(windows.seen().begin(), windows.seen().end(), entryLabel(autoConnected())),
              windows.seen().end())
        << "seen: " << ::testing::PrintToString(windows.seen());
    commandLines.sample();
    EXPECT_EQ(commandLines.offending(), std::set<std::string>{});
}

TEST_F(AutoConnectJourney, AServerMountedAlreadyIsNotCountedDownAgain) {
    // GVfs writes the share's name in lower case; the saved address has it
    // as the server announces it, and SMB share names ignore case.
    const ServerEntry other{"smb://" + share.host + ":" + share.port + "/Other", share.user, false, true};
    platform();
    ServerStore::save({autoConnected(), other});
    ASSERT_TRUE(mountWithGio(share.password));
    // GVfs's FUSE bridge hears of the mount a moment after gio returns.
    ASSERT_TRUE(eventually([&] { return share.isMounted(); }));
    WindowTextRecorder windows;

    runUtility([&] {
        // The launch has made its choice by now: only the other server is
        // counted down.
        ASSERT_TRUE(countdownIsShown());
        windows.sample();
        QPushButton* cancel = button(kCountdownTitle, "キャンセル");
        ASSERT_NE(cancel, nullptr);
        cancel->click();
        EXPECT_FALSE(countdownIsShown());
    });

    const auto& seen = windows.seen();
    EXPECT_NE(std::find(seen.begin(), seen.end(), entryLabel(other)), seen.end())
        << "seen: " << ::testing::PrintToString(seen);
    EXPECT_EQ(std::find(seen.begin(), seen.end(), entryLabel(autoConnected())), seen.end())
        << "the countdown offers a share that is mounted";
}

}  // namespace
}  // namespace lanterra::desktop
