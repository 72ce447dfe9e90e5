// Keeping a ticked favourite mounted on the desktop: when GVfs unmounts its
// share behind the utility's back, the utility mounts it again by itself
// with the password from the Secret Service, and tries again while its
// server does not answer, until it does; when the user ejects it from the
// status menu, it stays unmounted.

#include <signal.h>
#include <sys/types.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QMenu>
#include <QProcess>

#include "autoconnect/KeepMounted.h"
#include "desktop/journeys/ShareJourneyTest.h"
#include "support/StderrCapture.h"

namespace lanterra::desktop {
namespace {

using testsupport::StderrCapture;

const std::string kConnectedHeader = "接続中のサーバ";

class KeepMountedJourney : public ShareJourneyTest {
protected:
    // A favourite ticked for auto-connect, its password kept, its share
    // mounted before the utility starts (so no countdown comes first).
    void SetUp() override {
        ShareJourneyTest::SetUp();
        if (IsSkipped()) return;
        saveServer(ServerEntry{share.address(), share.user, true, true}, share.password);
        ASSERT_TRUE(mountWithGio(share.password));
        // GVfs's FUSE bridge hears of the mount a moment after gio returns.
        ASSERT_TRUE(eventually([&] { return share.isMounted(); }));
    }

    // The one volume the status menu lists once GIO in this process has
    // heard of the mount; empty when it never does.
    std::string listedVolume() {
        std::vector<std::string> connected;
        eventually([&] {
            connected = section(openStatusMenu(), kConnectedHeader);
            return connected.size() == 1 && connected.front() != "（なし）";
        });
        openStatusMenu().hide();
        return connected.size() == 1 && connected.front() != "（なし）" ? connected.front() : std::string();
    }

    // Unmounts the share with GVfs's own command, as another program would.
    bool unmountWithGio() {
        QProcess gio;
        gio.start("gio", {"mount", "--unmount", QString::fromStdString(share.addressWithUser())});
        if (!eventually([&] { return gio.state() == QProcess::NotRunning; })) {
            gio.kill();
            gio.waitForFinished();
            return false;
        }
        return gio.exitStatus() == QProcess::NormalExit && gio.exitCode() == 0;
    }

    // The lines the utility logged about keeping its servers mounted that
    // contain `text`.
    static std::vector<std::string> keepMountedLines(const StderrCapture& log, const std::string& text) {
        std::vector<std::string> lines;
        for (std::string& line : log.linesContaining("Lanterra keep-mounted: "))
            if (line.find(text) != std::string::npos) lines.push_back(std::move(line));
        return lines;
    }
};

TEST_F(KeepMountedJourney, AShareUnmountedBehindTheUtilitysBackIsMountedAgainByItself) {
    StderrCapture log;

    runUtility([&] {
        ASSERT_NE(listedVolume(), "") << "the mounted share is not listed";
        ASSERT_TRUE(unmountWithGio()) << "gio could not unmount the share";

        // The utility mounts it again on hearing it went away, or at the
        // latest at the back-off's first retry should that attempt fail
        // while GVfs is still letting go of the old mount; and says so.
        const int withinFirstRetry = static_cast<int>(KeepMounted::retryDelays[0]) + 10;
        EXPECT_TRUE(eventually(
            [&] { return share.isMounted() && !keepMountedLines(log, " is mounted again").empty(); },
            withinFirstRetry))
            << "not mounted again; logged: " << log.contents();
        const std::vector<std::string> attempts = keepMountedLines(log, "mounting ");
        ASSERT_FALSE(attempts.empty());
        EXPECT_NE(attempts.front().find("again (its share went away)"), std::string::npos) << attempts.front();
        EXPECT_NE(listedVolume(), "") << "the share mounted again is not listed";
    });

    EXPECT_EQ(openedFolders(), std::vector<std::string>{}) << "mounting again opens no window";

    for (const std::string& line : keepMountedLines(log, ""))
        for (const std::string& form : testsupport::TestShare::formsOf(share.password))
            EXPECT_EQ(line.find(form), std::string::npos) << line;
}

TEST_F(KeepMountedJourney, AShareEjectedFromTheMenuStaysUnmounted) {
    StderrCapture log;

    runUtility([&] {
        const std::string volumeName = listedVolume();
        ASSERT_NE(volumeName, "") << "the mounted share is not listed";

        QMenu& menu = openStatusMenu();
        holdAlt(menu);
        QAction* eject = visibleItem(menu, volumeName + " を取り出す");
        ASSERT_NE(eject, nullptr) << "with Alt held: " << ::testing::PrintToString(visibleTexts(menu));
        eject->trigger();
        releaseAlt(menu);
        menu.hide();
        ASSERT_TRUE(eventually([&] { return !share.isMounted(); })) << "the eject left the share mounted";

        // Past the first retry's wait, with the event loop running all along,
        // nothing has mounted it again, nor tried to.
        const int pastFirstRetry = static_cast<int>(KeepMounted::retryDelays[0]) + 3;
        EXPECT_FALSE(eventually([&] { return share.isMounted(); }, pastFirstRetry)) << "mounted again after the eject";
        EXPECT_EQ(keepMountedLines(log, "mounting "), std::vector<std::string>{});
        EXPECT_EQ(section(openStatusMenu(), kConnectedHeader), std::vector<std::string>{"（なし）"});
        openStatusMenu().hide();
    });
}

// Stops the processes serving the share while it exists, as a server that
// has stopped answering; they go on again when it is resumed or destroyed.
class StoppedServer {
public:
    explicit StoppedServer(pid_t group) : group_(group) { ::kill(-group_, SIGSTOP); }
    ~StoppedServer() { resume(); }
    StoppedServer(const StoppedServer&) = delete;
    StoppedServer& operator=(const StoppedServer&) = delete;
    void resume() {
        if (group_ > 0) ::kill(-group_, SIGCONT);
        group_ = 0;
    }

private:
    pid_t group_;
};

TEST_F(KeepMountedJourney, AShareWhoseServerStoppedAnsweringIsMountedAgainByARetryOnceItAnswers) {
    const char* group = std::getenv("LANTERRA_TEST_SMB_PROCESS_GROUP");
    if (group == nullptr || *group == '\0') GTEST_SKIP() << "the test command does not say which processes serve the share";
    StderrCapture log;

    runUtility([&] {
        ASSERT_NE(listedVolume(), "") << "the mounted share is not listed";
        StoppedServer stopped(static_cast<pid_t>(std::stol(group)));
        ASSERT_TRUE(unmountWithGio()) << "gio could not unmount the share";

        // The attempt on hearing the share went away fails in the end, as
        // GIO gives up on the silent server, and a retry is due.
        ASSERT_TRUE(eventually([&] { return !keepMountedLines(log, " could not be mounted; next try in ").empty(); },
                               180))
            << "no failed attempt; logged: " << log.contents();
        EXPECT_FALSE(share.isMounted());
        stopped.resume();

        EXPECT_TRUE(eventually(
            [&] { return share.isMounted() && !keepMountedLines(log, " is mounted again").empty(); },
            static_cast<int>(KeepMounted::retryDelays[0]) + 30))
            << "not mounted again once the server answered; logged: " << log.contents();
        EXPECT_EQ(keepMountedLines(log, "again (retry)").size(), 1u) << log.contents();
    });
}

}  // namespace
}  // namespace lanterra::desktop
