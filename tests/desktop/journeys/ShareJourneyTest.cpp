/*
 * Tests drive the real utility for share journeys through this fixture. SetUp finds the share of
 * scheme() and installs the folder recorder. runUtility launches the utility through the lazily
 * created platform and runs the journey inside its event loop. TearDown unmounts whatever is left.
 * The menu helpers find items by their visible texts, and every wait goes through eventually(),
 * which pumps events until a condition holds or time runs out.
 */
#include "desktop/journeys/ShareJourneyTest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPoint>
#include <QProcess>
#include <QTimer>

#include "desktop/journeys/WindowTexts.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/mounts/MountPasswordDialog.h"
#include "platform/desktop/mounts/MountQuestionDialog.h"
#include "platform/desktop/tray/TrayStatusItem.h"
#include "servers/KeychainHelper.h"
#include "servers/ServerStore.h"
#include "support/TemporaryDirectory.h"

namespace lanterra::desktop {

// Defined here, where DesktopPlatform is a complete type, because the unique_ptr member platform_
// needs it to be destroyed.
ShareJourneyTest::ShareJourneyTest() = default;
ShareJourneyTest::~ShareJourneyTest() = default;

namespace {

// The desktop's default application for folders during a journey: a script
// that appends the path of each folder it is given to a file, installed in
// the journey's own data and configuration folders.
const char* const kFolderRecorder = "lanterra-test-folder-recorder.desktop";

std::string environmentPath(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}
std::string openedFoldersFile() { return environmentPath("XDG_DATA_HOME") + "/opened-folders"; }

void writeFile(const std::filesystem::path& path, const std::string& contents) {
    // Missing parent folders are created first, so the applications and configuration folders need
    // not exist yet.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

// The script appends each argument on its own line. The desktop entry claims inode/directory and
// receives local paths through %F, and mimeapps.list makes that entry the default for folders.
void installFolderRecorder() {
    const std::filesystem::path data = environmentPath("XDG_DATA_HOME");
    const std::filesystem::path script = data / "record-folder";
    writeFile(script, "#!/bin/sh\nfor folder in \"$@\"; do printf '%s\\n' \"$folder\" >> '" + openedFoldersFile() +
                          "'; done\n");
    // owner_all replaces the mode with read, write and execute for the owner, so the launcher can
    // run the script.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    writeFile(data / "applications" / kFolderRecorder,
              "[Desktop Entry]\nType=Application\nName=Folder recorder\nNoDisplay=true\nMimeType=inode/directory;\n"
              "Exec=" + script.string() + " %F\n");
    writeFile(std::filesystem::path(environmentPath("XDG_CONFIG_HOME")) / "mimeapps.list",
              std::string("[Default Applications]\ninode/directory=") + kFolderRecorder + "\n");
}

}  // namespace

void ShareJourneyTest::SetUp() {
    auto found = testsupport::TestShare::fromEnvironment(scheme());
    // After GTEST_SKIP, share stays default-constructed, so TearDown (which gtest still runs) sees
    // an empty host and does nothing.
    if (!found)
        GTEST_SKIP() << "no " << scheme() << " share to mount: run under scripts/with-shares, as root, "
                     << "with the servers of scripts/setup";
    share = *found;
    installFolderRecorder();
}

bool ShareJourneyTest::isFolderOfTheShare(const std::string& path) const {
    // A folder of GVfs's FUSE bridge, named after the share's server, port and share ("smb-share:server=…,share=…").
    const std::string bridge = environmentPath("XDG_RUNTIME_DIR") + "/gvfs/";
    // rfind at position 0 is a prefix test, so only paths under the bridge folder qualify.
    if (path.rfind(bridge, 0) != 0) return false;
    const std::string inside = path.substr(bridge.size());
    // Example: with bridge /run/user/0/gvfs/, the path
    // /run/user/0/gvfs/smb-share:server=h,share=public/Documents passes
    // smb-share:server=h,share=public to namesAMount. A path with no further slash passes the
    // whole remainder.
    return share.namesAMount(inside.substr(0, inside.find('/')));
}

std::vector<std::string> ShareJourneyTest::openedFolders() const {
    std::vector<std::string> folders;
    std::ifstream recorded(openedFoldersFile());
    // One folder per line, in recording order; if nothing was recorded, the file is absent and the
    // list is empty.
    for (std::string line; std::getline(recorded, line);) folders.push_back(line);
    return folders;
}

void ShareJourneyTest::TearDown() {
    if (share.host.empty() || !share.isMounted()) return;
    // Unmounts the same address-with-user that mountWithGio mounted; gio's exit code is ignored.
    QProcess::execute("gio", {"mount", "--unmount", QString::fromStdString(share.addressWithUser())});
}

DesktopPlatform& ShareJourneyTest::platform() {
    if (!platform_) platform_ = std::make_unique<DesktopPlatform>(argc_, argv_);
    return *platform_;
}

void ShareJourneyTest::runUtility(const std::function<void()>& journey) {
    auto& application = platform().application();
    // The delegate is kept in the fixture so that statusItem() can reach its status item during
    // the journey.
    delegate = std::make_shared<AppDelegate>();
    application.setDelegate(delegate);
    application.setActivationPolicy(platform::ActivationPolicy::accessory);
    // Queued now, the journey would run before what the launch itself
    // queues; one more hop puts it behind.
    platform().mainQueue().async([this, &application, &journey] {
        platform().mainQueue().async([&application, &journey] {
            journey();
            application.terminate(nullptr);
        });
    });
    application.run();
}

TrayStatusItem& ShareJourneyTest::statusItem() {
    // A missing delegate, or a status item of another type, ends in a logic_error, which gtest
    // reports as a test failure.
    auto* item = delegate ? dynamic_cast<TrayStatusItem*>(delegate->statusItem.get()) : nullptr;
    if (item == nullptr) throw std::logic_error("the utility shows no status item in the tray");
    return *item;
}

void ShareJourneyTest::saveServer(const ServerEntry& server, const std::optional<std::string>& password) {
    // The platform is created first, so it is installed before the server store and Secret Service
    // are written.
    platform();
    ServerStore::save({server});
    if (password) KeychainHelper::savePassword(*password, server.address);
}

QMenu& ShareJourneyTest::openStatusMenu() {
    TrayStatusItem& item = statusItem();
    // An open menu is hidden first so that toggleMenu opens it instead of closing it.
    if (item.qmenu() != nullptr && item.qmenu()->isVisible()) item.qmenu()->hide();
    item.toggleMenu(QPoint(10, 10));
    if (item.qmenu() == nullptr || !item.qmenu()->isVisible()) throw std::logic_error("the status menu did not open");
    return *item.qmenu();
}

QMenu& ShareJourneyTest::openSubmenu(QAction& item) {
    QMenu* submenu = item.menu();
    if (submenu == nullptr) throw std::logic_error(item.text().toStdString() + " has no submenu");
    submenu->popup(QPoint(300, 10));
    return *submenu;
}

std::vector<std::string> ShareJourneyTest::visibleTexts(const QMenu& menu) {
    std::vector<std::string> texts;
    for (QAction* action : menu.actions()) {
        // Hidden actions are skipped. For example, Open, a separator, a hidden Refresh and Quit
        // give {Open, -, Quit}.
        if (!action->isVisible()) continue;
        texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    }
    return texts;
}

QAction* ShareJourneyTest::visibleItem(const QMenu& menu, const std::string& text) {
    for (QAction* action : menu.actions())
        if (action->isVisible() && !action->isSeparator() && action->text().toStdString() == text) return action;
    return nullptr;
}

std::vector<std::string> ShareJourneyTest::section(const QMenu& menu, const std::string& header) {
    std::vector<std::string> texts = visibleTexts(menu);
    std::vector<std::string> items;
    bool inside = false;
    for (const std::string& text : texts) {
        // Example: visible texts {Title, Header, a, b, -, c} with header Header give {a, b}. The
        // header itself is left out because inside is set after the push. A missing header gives
        // an empty list, and with no later separator the section runs to the menu's end.
        if (inside && text == "-") break;
        if (inside) items.push_back(text);
        if (text == header) inside = true;
    }
    return items;
}

std::vector<std::string> ShareJourneyTest::listingOf(const QMenu& submenu) {
    // The placeholder is a menu holding only an ellipsis. Any other content, including an empty
    // folder's marker, counts as listed.
    const std::vector<std::string> waiting{"\u2026"};
    // This is EXPECT, not ASSERT, so on timeout the test is marked failed but the current texts
    // are still returned.
    EXPECT_TRUE(eventually([&] { return visibleTexts(submenu) != waiting; })) << "the folder was never listed";
    return visibleTexts(submenu);
}

void ShareJourneyTest::holdAlt(QMenu& menu) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(&menu, &press);
}

void ShareJourneyTest::releaseAlt(QMenu& menu) {
    // The release carries AltModifier, since Alt is still held when its own release is reported.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(&menu, &release);
}

MountQuestionDialog* ShareJourneyTest::openQuestion() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<MountQuestionDialog*>(top); shown && shown->isVisible()) return shown;
    return nullptr;
}

std::vector<std::string> ShareJourneyTest::logInAnyway() {
    MountQuestionDialog* question = nullptr;
    EXPECT_TRUE(eventually([&] { return (question = openQuestion()) != nullptr; }))
        << "the unknown host key was not asked about";
    if (question == nullptr) return {};
    // Texts are captured before the click, while the question is still on screen.
    const std::vector<std::string> shown = visibleWindowTexts();
    std::vector<std::string> choices;
    QAbstractButton* logIn = nullptr;
    // Every button text is gathered so that a missing Log In Anyway choice can be reported
    // alongside the choices that were offered.
    for (QAbstractButton* button : question->choiceButtons()) {
        choices.push_back(button->text().toStdString());
        if (button->text() == "Log In Anyway") logIn = button;
    }
    EXPECT_NE(logIn, nullptr) << "choices: " << ::testing::PrintToString(choices);
    if (logIn != nullptr) logIn->click();
    return shown;
}

std::string ShareJourneyTest::knownHosts() {
    const char* path = std::getenv("LANTERRA_TEST_SFTP_KNOWN_HOSTS");
    return path == nullptr ? std::string() : testsupport::readFile(path);
}

bool ShareJourneyTest::mountWithGio(const std::string& password) {
    QProcess gio;
    gio.start("gio", {"mount", QString::fromStdString(share.addressWithUser())});
    // The domain (empty: the default), then the password.
    gio.write(QByteArray("\n") + QByteArray::fromStdString(password) + "\n");
    // Closing stdin after the answers lets gio see the end of its input instead of waiting for
    // more.
    gio.closeWriteChannel();
    // If gio is still running when eventually's default limit runs out, it is killed and reaped
    // before the QProcess is destroyed.
    if (!eventually([&] { return gio.state() == QProcess::NotRunning; })) {
        gio.kill();
        gio.waitForFinished();
        return false;
    }
    return gio.exitStatus() == QProcess::NormalExit && gio.exitCode() == 0;
}

bool ShareJourneyTest::eventually(const std::function<bool()>& condition, int timeoutSeconds) {
    QDeadlineTimer deadline(std::chrono::seconds{timeoutSeconds});
    QTimer tick;
    tick.start(10);
    // The condition is tested before any wait, so one that already holds returns at once. The 10
    // ms ticks wake WaitForMoreEvents, so the condition is re-polled even when nothing posts an
    // event. The deadline is checked only between polls.
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void ShareJourneyTest::typePasswordAndConnect(MountPasswordDialog& dialog, const std::string& password) {
    QLineEdit* field = dialog.passwordField();
    ASSERT_NE(field, nullptr);
    field->setText(QString::fromStdString(password));
    QKeyEvent returnKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return goes to the field itself, just as a key typed in it would.
    QApplication::sendEvent(field, &returnKey);
}

}  // namespace lanterra::desktop
