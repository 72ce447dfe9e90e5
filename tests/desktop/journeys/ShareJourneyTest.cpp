#include "desktop/journeys/ShareJourneyTest.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QPoint>
#include <QProcess>
#include <QTimer>

#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/tray/TrayStatusItem.h"
#include "servers/KeychainHelper.h"
#include "servers/ServerStore.h"

namespace lanterra::desktop {

ShareJourneyTest::ShareJourneyTest() = default;
ShareJourneyTest::~ShareJourneyTest() = default;

void ShareJourneyTest::SetUp() {
    auto found = testsupport::TestShare::fromEnvironment();
    if (!found) GTEST_SKIP() << "no share to mount: run under scripts/with-shares, as root";
    share = *found;
}

void ShareJourneyTest::TearDown() {
    if (share.host.empty() || !share.isMounted()) return;
    QProcess::execute("gio", {"mount", "--unmount", QString::fromStdString(share.addressWithUser())});
}

DesktopPlatform& ShareJourneyTest::platform() {
    if (!platform_) platform_ = std::make_unique<DesktopPlatform>(argc_, argv_);
    return *platform_;
}

void ShareJourneyTest::runUtility(const std::function<void()>& journey) {
    auto& application = platform().application();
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
    auto* item = delegate ? dynamic_cast<TrayStatusItem*>(delegate->statusItem.get()) : nullptr;
    if (item == nullptr) throw std::logic_error("the utility shows no status item in the tray");
    return *item;
}

void ShareJourneyTest::saveServer(const ServerEntry& server, const std::optional<std::string>& password) {
    platform();
    ServerStore::save({server});
    if (password) KeychainHelper::savePassword(*password, server.address);
}

QMenu& ShareJourneyTest::openStatusMenu() {
    TrayStatusItem& item = statusItem();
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
        if (inside && text == "-") break;
        if (inside) items.push_back(text);
        if (text == header) inside = true;
    }
    return items;
}

std::vector<std::string> ShareJourneyTest::listingOf(const QMenu& submenu) {
    const std::vector<std::string> waiting{"\u2026"};
    EXPECT_TRUE(eventually([&] { return visibleTexts(submenu) != waiting; })) << "the folder was never listed";
    return visibleTexts(submenu);
}

void ShareJourneyTest::holdAlt(QMenu& menu) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(&menu, &press);
}

void ShareJourneyTest::releaseAlt(QMenu& menu) {
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(&menu, &release);
}

bool ShareJourneyTest::mountWithGio(const std::string& password) {
    QProcess gio;
    gio.start("gio", {"mount", QString::fromStdString(share.addressWithUser())});
    // The domain (empty: the default), then the password.
    gio.write(QByteArray("\n") + QByteArray::fromStdString(password) + "\n");
    gio.closeWriteChannel();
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
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace lanterra::desktop
