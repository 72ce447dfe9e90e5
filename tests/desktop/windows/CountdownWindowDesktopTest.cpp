// The countdown window as Qt shows it: a titled window with no close,
// minimise or resize control, centred, in front; its label counts down on
// the program's timer and its buttons act.

#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "autoconnect/AutoConnectCountdownWindowController.h"
#include "platform/desktop/windows/DesktopWindowServer.h"
#include "platform/desktop/windows/WindowMirror.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/OverridingPlatform.h"
#include "support/EventLoop.h"
#include "support/MountRequests.h"

namespace lanterra::desktop {
namespace {

// Each test gets a fresh headless platform whose window server is the desktop one, plus a new
// controller; the destructor drains posted events so what a closed window left queued is handled
// before these members go.
class CountdownWindowDesktopTest : public ::testing::Test {
protected:
    CountdownWindowDesktopTest() { platform.windowServerOverride = &windows; }
    ~CountdownWindowDesktopTest() override { testsupport::drainPostedEvents(); }

    // A window counts as shown only while it is a visible WindowMirror among the top-level
    // widgets, so null afterwards is how the tests see it close.
    static WindowMirror* shownWindow() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* mirror = qobject_cast<WindowMirror*>(top); mirror && mirror->isVisible()) return mirror;
        return nullptr;
    }
    static QStringList labelTexts(QWidget* window) {
        QStringList texts;
        for (QLabel* label : window->findChildren<QLabel*>()) texts << label->text();
        return texts;
    }
    // Returns the first label in child order whose text begins with the prefix, or null.
    static QLabel* labelStartingWith(QWidget* window, const QString& start) {
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->text().startsWith(start)) return label;
        return nullptr;
    }
    // Exact match on the button text; null when none matches.
    static QPushButton* push(QWidget* window, const QString& text) {
        for (auto* button : window->findChildren<QPushButton*>())
            if (button->text() == text) return button;
        return nullptr;
    }

    headless::HeadlessPlatform base;  // the virtual clock drives the countdown
    DesktopWindowServer windows;
    headless::OverridingPlatform platform{base};
    // The controller's timer member is checked after a window-system close.
    std::shared_ptr<AutoConnectCountdownWindowController> controller =
        std::make_shared<AutoConnectCountdownWindowController>();
};

TEST_F(CountdownWindowDesktopTest, ATitledFixedWindowWithOnlyACloseControlCountsDownAndCloses) {
    // Two shares on the same server, so two mount requests are expected once the count ends.
    controller->showCountdown({ServerEntry{"smb://nas/Media", "", false, true},
                               ServerEntry{"smb://nas/Backup", "", false, true}});

    WindowMirror* window = shownWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "自動接続");
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window->size(), QSize(380, 204));
    // Equal minimum and maximum sizes mean a fixed size; the message prints only on failure.
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the window can be resized";
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Placed by its frame's corner (pos()), with the content's size.
    const QRectF placed(QRect(window->pos(), window->size()));
    // A tolerance of 1 absorbs rounding when the screen's free area has an odd width or height.
    EXPECT_LE(std::abs(placed.center().x() - QRectF(screen).center().x()), 1);
    EXPECT_LE(std::abs(placed.center().y() - QRectF(screen).center().y()), 1);

    QLabel* header = labelStartingWith(window, "以下の");
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->font().bold());
    // (20, H - 36) from the bottom: 16 from the top.
    EXPECT_EQ(header->geometry(), QRect(20, 16, 340, 20));
    EXPECT_TRUE(labelTexts(window).contains(QString::fromStdString("  \U0001F4C1  Media  (nas)")));

    // The countdown label is found by its starting number, 3.
    QLabel* countdown = labelStartingWith(window, "3 ");
    ASSERT_NE(countdown, nullptr);
    // y = 90 from the bottom of a 204-high window.
    EXPECT_EQ(countdown->geometry(), QRect(20, 94, 340, 20));
    // Top y 94 = 204 - 90 - 20, the label being 20 high.
    EXPECT_TRUE(countdown->alignment().testFlag(Qt::AlignHCenter));
    // Buttons 110 wide at x 70 and 200 leave a 20 gap and 70 on each side of the 380 width (200 +
    // 110 + 70 = 380), so the pair is centred; their bottom at 126 + 28 = 154 is 50 above the
    // window's bottom.
    EXPECT_EQ(push(window, "今すぐ接続")->geometry(), QRect(70, 126, 110, 28));
    EXPECT_EQ(push(window, "キャンセル")->geometry(), QRect(200, 126, 110, 28));

    QStringList seen{countdown->text()};
    // Each one-second advance of the virtual clock fires the countdown timer once, so three ticks
    // give four texts including the first.
    for (int second = 0; second < 3; ++second) {
        base.clock().advance(1);
        seen << countdown->text();
    }
    EXPECT_EQ(seen, (QStringList{"3 秒後に接続します…", "2 秒後に接続します…", "1 秒後に接続します…",
                                 "接続スタート！"}));
    // Mounts are requested when the count reaches zero, one per entry.
    EXPECT_EQ(lanterra::testsupport::mountRequests(base).size(), 2u);

    // The window closes only after this further 1.5 s; runUntil lets Qt process the hide.
    base.clock().advance(1.5);
    EXPECT_TRUE(testsupport::runUntil([] { return shownWindow() == nullptr; }));
}

TEST_F(CountdownWindowDesktopTest, AClickOnCancelClosesTheWindowAndNothingIsMounted) {
    controller->showCountdown({ServerEntry{"smb://nas/Media", "", false, true}});
    WindowMirror* window = shownWindow();
    ASSERT_NE(window, nullptr);

    QPushButton* cancel = push(window, "キャンセル");
    ASSERT_NE(cancel, nullptr);
    // A mouse click at the button's centre goes through Qt's event path, as a user's would.
    QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());

    EXPECT_TRUE(testsupport::runUntil([] { return shownWindow() == nullptr; }));
    // Ten seconds pass the 3-second countdown, so an empty list shows the cancel stopped it.
    base.clock().advance(10);
    EXPECT_TRUE(lanterra::testsupport::mountRequests(base).empty());
}

TEST_F(CountdownWindowDesktopTest, TheWindowSystemsCloseCancelsTheCountdown) {
    controller->showCountdown({ServerEntry{"smb://nas/Media", "", false, true}});
    WindowMirror* window = shownWindow();
    ASSERT_NE(window, nullptr);

    // close() takes the path the window's close control takes; the drain handles what it queues.
    window->close();
    testsupport::drainPostedEvents();

    EXPECT_TRUE(testsupport::runUntil([] { return shownWindow() == nullptr; }));
    // The controller drops its timer when the window is closed this way.
    EXPECT_EQ(controller->timer, nullptr);
    base.clock().advance(10);
    EXPECT_TRUE(lanterra::testsupport::mountRequests(base).empty());
}

}  // namespace
}  // namespace lanterra::desktop
