#pragma once

// The utility as its entry point starts it on the desktop, against the real
// services of scripts/with-shares: a Samba share on loopback, GVfs with its
// FUSE bridge, and the Secret Service of scripts/with-keyring. A journey runs
// inside the utility's event loop and works the status menu through its Qt
// widgets, as a user would.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "servers/ServerEntry.h"
#include "support/TestShare.h"

class QAction;
class QMenu;

namespace lanterra::desktop {

class DesktopPlatform;
class MountPasswordDialog;
class MountQuestionDialog;
class TrayStatusItem;

class ShareJourneyTest : public ::testing::Test {
public:
    ShareJourneyTest();
    ~ShareJourneyTest() override;

    // Opens the submenu of `item` as resting the pointer on it does.
    static QMenu& openSubmenu(QAction& item);
    // The texts a user sees, "-" for a separator.
    static std::vector<std::string> visibleTexts(const QMenu& menu);
    // The visible item titled `text`; null when there is none.
    static QAction* visibleItem(const QMenu& menu, const std::string& text);
    // The visible items under the header `header` up to the next separator.
    static std::vector<std::string> section(const QMenu& menu, const std::string& header);
    // The items of a folder's submenu once its listing has replaced the
    // waiting placeholder (fails the test when it never does).
    static std::vector<std::string> listingOf(const QMenu& submenu);
    // Holds or releases Alt over the open `menu`.
    static void holdAlt(QMenu& menu);
    static void releaseAlt(QMenu& menu);
    // Waits, with a generous limit, until `condition` holds while the event
    // loop runs; checks it every few milliseconds too, for changes that
    // post no event to this process (a mount appearing).
    static bool eventually(const std::function<bool()>& condition, int timeoutSeconds = 60);
    // Types `password` into the password dialog and presses Return in it.
    static void typePasswordAndConnect(MountPasswordDialog& dialog, const std::string& password);

protected:
    // The protocol of the share the journey mounts ("smb", "sftp", "ftp", "dav").
    virtual std::string scheme() const { return "smb"; }
    // Skips the test when there is no share of that protocol (not run under
    // with-shares, or its server could not start); otherwise makes the
    // folder recorder the desktop's default application for folders, so no
    // file manager opens and no notice says none could.
    void SetUp() override;
    // Unmounts what a failed journey left mounted.
    void TearDown() override;

    // Creates the desktop platform (installed as the current one) for the
    // preparations a journey needs before launch, such as saving a server.
    DesktopPlatform& platform();
    // Launches the utility as its entry point does and runs `journey` in its
    // event loop once it has finished launching; then quits it.
    void runUtility(const std::function<void()>& journey);
    // The status item of the running utility.
    TrayStatusItem& statusItem();

    // Saves `server` as the only saved server, with `password` in the
    // Secret Service under its address.
    void saveServer(const ServerEntry& server, const std::optional<std::string>& password);

    // Opens the status menu as a click on the tray icon does, closing it
    // first when it is open; the menu is built afresh on opening.
    QMenu& openStatusMenu();
    // The visible question a mounting share asks; null when there is none.
    static MountQuestionDialog* openQuestion();
    // Waits for the question about an unknown host key and answers "Log In
    // Anyway" with a click; returns the texts on screen while it was asked.
    static std::vector<std::string> logInAnyway();
    // OpenSSH's known hosts of the run's private home.
    static std::string knownHosts();

    // Mounts the share with GVfs's own command, the password on its
    // standard input, as a file manager would; true when it mounted.
    bool mountWithGio(const std::string& password);
    // The local paths of the folders the desktop was asked to open, in
    // order, as the folder recorder heard them.
    std::vector<std::string> openedFolders() const;
    // Whether `path` is the share's folder under GVfs's FUSE bridge.
    bool isFolderOfTheShare(const std::string& path) const;

    testsupport::TestShare share;
    std::shared_ptr<AppDelegate> delegate;

private:
    int argc_ = 1;
    char name_[9] = "lanterra";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<DesktopPlatform> platform_;
};

}  // namespace lanterra::desktop
