// A saved favourite, its password in the Secret Service, chosen from the
// status menu: GVfs mounts the share (over SMB, at the root of an FTP or
// WebDAV server, and at an sftp server's root once the user has accepted the
// server's unknown host key, which is then remembered); the menu lists it as
// a volume instead of a favourite; its submenu browses the share; the eject
// alternative unmounts it. With a wrong password the user is asked again,
// and the password shows nowhere.

#include <signal.h>
#include <sys/types.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "desktop/journeys/JourneyProtocol.h"
#include "desktop/journeys/ShareJourneyTest.h"
#include "platform/desktop/services/workspace/FileManagerName.h"
#include "desktop/journeys/WindowTexts.h"
#include "platform/desktop/mounts/MountPasswordDialog.h"
#include "platform/runtime/Platform.h"
#include "platform/text/Text.h"
#include "servers/KeychainHelper.h"
#include "support/CommandLineSampler.h"
#include "support/StderrCapture.h"
#include "support/TemporaryDirectory.h"

namespace lanterra::desktop {
namespace {

using testsupport::CommandLineSampler;
using testsupport::StderrCapture;

const std::string kConnectedHeader = "接続中のサーバ";
const std::string kFavoritesHeader = "お気に入りサーバー";
// The first item of a folder's submenu, after the desktop's file manager.
std::string openInFiles() { return defaultFileManagerName() + "で開く"; }

// The settings file the utility writes.
std::string settingsFile() { return std::string(std::getenv("XDG_CONFIG_HOME")) + "/lanterra/defaults.json"; }

class FavoriteJourney : public ShareJourneyTest {
protected:
    ServerEntry favorite() const { return ServerEntry{share.address(), share.user, true, false}; }
    // Neither form of `password` was in a command line sampled during the
    // run, a log line, the settings file or a text on screen.
    static void expectNowhere(const std::string& password, CommandLineSampler& commandLines,
                              const StderrCapture& log, const WindowTextRecorder& windows) {
        commandLines.sample();
        EXPECT_EQ(commandLines.offending(), std::set<std::string>{});
        EXPECT_GT(commandLines.samples(), 10);
        const std::string settings = testsupport::readFile(settingsFile());
        EXPECT_FALSE(settings.empty()) << "no settings file at " << settingsFile();
        const std::string logged = log.contents();
        for (const std::string& form : testsupport::TestShare::formsOf(password)) {
            EXPECT_EQ(logged.find(form), std::string::npos) << "in the log: " << logged;
            EXPECT_EQ(settings.find(form), std::string::npos) << "in the settings file";
            for (const std::string& text : windows.seen())
                EXPECT_EQ(text.find(form), std::string::npos) << "on screen: " << text;
        }
    }
    // The lines the utility logged that name the share's host.
    std::vector<std::string> linesAboutTheServer(const StderrCapture& log) const {
        std::vector<std::string> lines;
        for (std::string& line : log.linesContaining("Lanterra["))
            if (line.find(share.host) != std::string::npos) lines.push_back(std::move(line));
        return lines;
    }

    // Chooses the favourite item of the status menu, as a click does.
    void chooseFavorite() {
        QMenu& menu = openStatusMenu();
        ASSERT_EQ(section(menu, kFavoritesHeader), std::vector<std::string>{favorite().displayName()});
        QAction* item = visibleItem(menu, favorite().displayName());
        ASSERT_NE(item, nullptr);
        item->trigger();
        menu.hide();
    }

    // The password dialog once one is on the screen; null when none comes.
    static MountPasswordDialog* shownPasswordDialog() {
        MountPasswordDialog* dialog = nullptr;
        eventually([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* shown = qobject_cast<MountPasswordDialog*>(top); shown && shown->isVisible()) dialog = shown;
            return dialog != nullptr;
        });
        return dialog;
    }
};

class FavoriteOverEachProtocol : public FavoriteJourney, public ::testing::WithParamInterface<JourneyProtocol> {
protected:
    std::string scheme() const override { return GetParam().scheme; }
};

TEST_P(FavoriteOverEachProtocol, ChoosingAFavouriteMountsItAsAVolumeThatBrowsesAndEjects) {
    saveServer(favorite(), share.password);
    CommandLineSampler commandLines(testsupport::TestShare::formsOf(share.password));
    WindowTextRecorder windows;
    StderrCapture log;
    std::vector<std::string> questionTexts;

    runUtility([&] {
        QMenu& before = openStatusMenu();
        EXPECT_EQ(section(before, kConnectedHeader), std::vector<std::string>{"（なし）"});
        before.hide();

        chooseFavorite();
        if (GetParam().asksHostKey) {
            EXPECT_EQ(knownHosts(), "");
            questionTexts = logInAnyway();
        }
        ASSERT_TRUE(eventually([&] { return share.isMounted(); })) << "the favourite was not mounted";
        if (GetParam().asksHostKey) {
            EXPECT_NE(knownHosts(), "") << "the accepted host key was not remembered";
        }

        // Listed as a volume (once GIO has heard of the mount), no longer as
        // a favourite.
        std::vector<std::string> connected;
        ASSERT_TRUE(eventually([&] {
            QMenu& menu = openStatusMenu();
            connected = section(menu, kConnectedHeader);
            return connected.size() == 1 && connected.front() != "（なし）";
        })) << "connected: " << ::testing::PrintToString(connected);
        // Its folder opened in the file manager, once.
        EXPECT_TRUE(eventually([&] { return !openedFolders().empty(); })) << "the share's folder did not open";
        EXPECT_EQ(openedFolders().size(), 1u);
        EXPECT_TRUE(!openedFolders().empty() && isFolderOfTheShare(openedFolders().front()))
            << ::testing::PrintToString(openedFolders());
        QMenu& menu = openStatusMenu();
        EXPECT_EQ(section(menu, kFavoritesHeader), std::vector<std::string>{});
        EXPECT_EQ(visibleItem(menu, kFavoritesHeader), nullptr);

        const std::string volumeName = connected.front();
        QAction* volume = visibleItem(menu, volumeName);
        ASSERT_NE(volume, nullptr);
        QMenu& root = openSubmenu(*volume);
        EXPECT_EQ(listingOf(root), (std::vector<std::string>{openInFiles(), "-", "Documents", "Empty folder",
                                                              "Photos", "readme.txt"}));
        QAction* reports = nullptr;
        if (QAction* documents = visibleItem(root, "Documents")) {
            QMenu& documentsMenu = openSubmenu(*documents);
            EXPECT_EQ(listingOf(documentsMenu),
                      (std::vector<std::string>{openInFiles(), "-", "Reports", "notes.txt"}));
            reports = visibleItem(documentsMenu, "Reports");
            documentsMenu.hide();
        }
        EXPECT_NE(reports, nullptr);
        root.hide();
        menu.hide();

        // Alt turns the volume into its eject item.
        QMenu& ejecting = openStatusMenu();
        holdAlt(ejecting);
        QAction* eject = visibleItem(ejecting, volumeName + " を取り出す");
        ASSERT_NE(eject, nullptr) << "with Alt held: " << ::testing::PrintToString(visibleTexts(ejecting));
        EXPECT_EQ(visibleItem(ejecting, volumeName), nullptr);
        eject->trigger();
        releaseAlt(ejecting);
        ejecting.hide();
        ASSERT_TRUE(eventually([&] { return !share.isMounted(); })) << "the eject left the share mounted";

        EXPECT_TRUE(eventually([&] {
            return section(openStatusMenu(), kConnectedHeader) == std::vector<std::string>{"（なし）"};
        }));
        QMenu& after = openStatusMenu();
        EXPECT_EQ(section(after, kFavoritesHeader), std::vector<std::string>{favorite().displayName()});
        after.hide();

        if (!GetParam().asksHostKey) return;
        // The remembered key is not asked about again.
        chooseFavorite();
        bool askedAgain = false;
        EXPECT_TRUE(eventually([&] {
            askedAgain = askedAgain || openQuestion() != nullptr;
            return askedAgain || share.isMounted();
        }));
        EXPECT_FALSE(askedAgain) << "the remembered host key was asked about again";
        EXPECT_TRUE(share.isMounted());
    });

    // A mount that works shows nothing but the host-key question.
    for (const std::string& text : windows.seen())
        EXPECT_NE(std::find(questionTexts.begin(), questionTexts.end(), text), questionTexts.end())
            << "on screen: " << text;
    EXPECT_EQ(linesAboutTheServer(log), std::vector<std::string>{});
    expectNowhere(share.password, commandLines, log, windows);
}

INSTANTIATE_TEST_SUITE_P(Protocols, FavoriteOverEachProtocol, ::testing::ValuesIn(journeyProtocols()),
                         [](const ::testing::TestParamInfo<JourneyProtocol>& tested) { return tested.param.scheme; });

// The kept password is refused: the dialog asks again, saying why; the
// password typed with "remember" ticked mounts the share and replaces the
// kept one. Neither password shows anywhere.
TEST_F(FavoriteJourney, AWrongStoredPasswordIsAskedAgainAndTheOneTypedReplacesIt) {
    const std::string wrongPassword = "Wr@ng-" + share.password.substr(3);
    saveServer(favorite(), wrongPassword);
    CommandLineSampler commandLines(testsupport::TestShare::formsOf(wrongPassword));
    WindowTextRecorder windows;
    StderrCapture log;

    runUtility([&] {
        chooseFavorite();
        MountPasswordDialog* dialog = shownPasswordDialog();
        ASSERT_NE(dialog, nullptr) << "the refused password was not asked again";
        EXPECT_NE(dialog->refusalLabel(), nullptr);
        EXPECT_TRUE(dialog->windowTitle().contains(QString::fromStdString(share.host)));
        EXPECT_FALSE(share.isMounted());
        ASSERT_NE(dialog->rememberBox(), nullptr);

        dialog->passwordField()->setText(QString::fromStdString(share.password));
        dialog->rememberBox()->setChecked(true);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        EXPECT_TRUE(eventually([&] { return share.isMounted(); })) << "not mounted with the typed password";
        EXPECT_TRUE(eventually([&] { return KeychainHelper::loadPassword(favorite().address) == share.password; }))
            << "the typed password did not replace the kept one";
    });

    EXPECT_EQ(linesAboutTheServer(log), std::vector<std::string>{}) << log.contents();
    expectNowhere(wrongPassword, commandLines, log, windows);
    for (const std::string& form : testsupport::TestShare::formsOf(share.password))
        for (const std::string& text : windows.seen()) EXPECT_EQ(text.find(form), std::string::npos) << text;
}

TEST_F(FavoriteJourney, WithoutAStoredPasswordTheDialogAsksAndTheShareMountsWithWhatTheUserTypes) {
    saveServer(favorite(), std::nullopt);
    CommandLineSampler commandLines(testsupport::TestShare::formsOf(share.password));
    StderrCapture log;

    runUtility([&] {
        chooseFavorite();
        MountPasswordDialog* dialog = shownPasswordDialog();
        ASSERT_NE(dialog, nullptr) << "no password dialog";

        dialog->passwordField()->setText(QString::fromStdString(share.password));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        EXPECT_TRUE(eventually([&] { return share.isMounted(); })) << "not mounted with the typed password";
    });

    EXPECT_EQ(linesAboutTheServer(log), std::vector<std::string>{});
    commandLines.sample();
    EXPECT_EQ(commandLines.offending(), std::set<std::string>{});
}

// Stops the processes serving the share, as a server that stops answering
// in the middle of a conversation; they go on again when this ends.
class StoppedServer {
public:
    explicit StoppedServer(pid_t group) : group_(group) { ::kill(-group_, SIGSTOP); }
    ~StoppedServer() { ::kill(-group_, SIGCONT); }
    StoppedServer(const StoppedServer&) = delete;
    StoppedServer& operator=(const StoppedServer&) = delete;

private:
    pid_t group_;
};

int visibleNotices() {
    int count = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(top) && top->isVisible()) ++count;
    return count;
}

// The server stops answering while the favourite mounts: the menu says the
// favourite is connecting, choosing it again joins that mount, and the
// failure GIO gives up with in the end is told in one notice.
TEST_F(FavoriteJourney, AServerThatStopsAnsweringShowsConnectingAndEndsInOneNotice) {
    const char* group = std::getenv("LANTERRA_TEST_SMB_PROCESS_GROUP");
    if (group == nullptr || *group == '\0') GTEST_SKIP() << "the test command does not say which processes serve the share";
    saveServer(favorite(), share.password);
    const StoppedServer stopped(static_cast<pid_t>(std::stol(group)));

    runUtility([&] {
        chooseFavorite();
        const std::string connecting = platform::formatString(
            platform::current().mainBundle().localizedString("menu.connecting_format"), {favorite().displayName()});
        // The choice reaches the program from the event loop.
        QAction* again = nullptr;
        ASSERT_TRUE(eventually([&] {
            again = visibleItem(openStatusMenu(), connecting);
            return again != nullptr;
        })) << "the favourite never said it was connecting";
        again->trigger();
        openStatusMenu().hide();

        ASSERT_TRUE(eventually([] { return visibleNotices() > 0; }, 180)) << "the failure was never told";
        QCoreApplication::processEvents();
        EXPECT_EQ(visibleNotices(), 1);
        EXPECT_FALSE(share.isMounted());
        EXPECT_EQ(section(openStatusMenu(), kFavoritesHeader), std::vector<std::string>{favorite().displayName()});
    });
}

}  // namespace
}  // namespace lanterra::desktop
