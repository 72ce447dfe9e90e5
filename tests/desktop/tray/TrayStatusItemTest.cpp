#include "platform/desktop/tray/TrayStatusItem.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QSystemTrayIcon>

#include "support/EventLoop.h"
#include "support/RecordingMenuDelegate.h"
#include "platform/desktop/tray/TitleIcon.h"
#include "platform/desktop/tray/TrayStatusBar.h"
#include "platform/headless/HeadlessPlatform.h"

namespace lanterra::desktop {
namespace {

using testsupport::RecordingMenuDelegate;

// How many pixels of `image` in columns [from, to) are not transparent.
int inkedPixels(const QImage& image, int from, int to) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = from; x < to; ++x)
            if (qAlpha(image.pixel(x, y)) > 0) ++count;
    return count;
}

// How many pixels of `image` in columns [from, to) are light: the letters.
int letterPixels(const QImage& image, int from, int to) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = from; x < to; ++x)
            if (qAlpha(image.pixel(x, y)) > 0 && qGray(image.pixel(x, y)) > 160) ++count;
    return count;
}

TEST(TitleIconTest, drawsTheTitleAcrossTheSquareAndNothingForNoTitle) {
    for (int side : {16, 22, 44}) {
        const QImage image = TitleIcon::pixmap(QStringLiteral("⌘K"), side).toImage();
        ASSERT_EQ(image.size(), QSize(side, side));
        // Both glyphs show: the command sign on the left, the K on the right,
        // and neither touches the badge's edge.
        EXPECT_GT(letterPixels(image, 0, side / 2), side / 2) << side;
        EXPECT_GT(letterPixels(image, side / 2, side), side / 2) << side;
        EXPECT_EQ(letterPixels(image, 0, 1) + letterPixels(image, side - 1, side), 0) << side;
        // The badge behind them is dark.
        EXPECT_LT(qGray(image.pixel(side / 2, 1)), 80) << side;
    }
    const QImage empty = TitleIcon::pixmap(QString(), 22).toImage();
    EXPECT_EQ(inkedPixels(empty, 0, 22), 0);
}

TEST(TitleIconTest, theTitleFontHasTheCommandSign) {
    EXPECT_TRUE(QFontMetrics(TitleIcon::font()).inFontUcs4(0x2318)) << "install fonts-noto-cjk or fonts-dejavu-core";
}

class TrayStatusItemTest : public ::testing::Test {
protected:
    void TearDown() override { testsupport::drainPostedEvents(); }

    TrayStatusBar statusBar;
    std::vector<std::string> log;
};

TEST_F(TrayStatusItemTest, theButtonsTitleIsTheIconAndItsToolTipTheIconsToolTip) {
    auto item = std::dynamic_pointer_cast<TrayStatusItem>(statusBar.statusItemWithLength(-1));
    ASSERT_NE(item, nullptr);
    auto* button = item->button();
    ASSERT_NE(button, nullptr);

    const QImage before = item->trayIcon().icon().pixmap(22, 22).toImage();
    button->setTitle("⌘K");
    button->setToolTip("Finder のサーバへ接続 / 接続中のサーバを展開");
    EXPECT_EQ(button->title(), "⌘K");
    EXPECT_EQ(button->toolTip(), "Finder のサーバへ接続 / 接続中のサーバを展開");
    EXPECT_EQ(item->trayIcon().toolTip(), QStringLiteral("Finder のサーバへ接続 / 接続中のサーバを展開"));

    const QImage after = item->trayIcon().icon().pixmap(22, 22).toImage();
    EXPECT_EQ(inkedPixels(before, 0, before.width()), 0);
    EXPECT_EQ(after, TitleIcon::pixmap(QStringLiteral("⌘K"), 22).toImage());
}

TEST_F(TrayStatusItemTest, aLeftClickOpensTheMenuAfterItsDelegateUpdatedIt) {
    auto item = std::dynamic_pointer_cast<TrayStatusItem>(statusBar.statusItemWithLength(-1));
    auto model = std::make_shared<platform::Menu>("status");
    auto delegate = std::make_shared<RecordingMenuDelegate>(log);
    delegate->onNeedsUpdate = [](platform::Menu& menu) {
        menu.removeAllItems();
        menu.addItem(platform::MenuItem::make("サーバへ接続…", "connectToServer", "k"));
    };
    model->setDelegate(delegate);
    item->setMenu(model);
    EXPECT_EQ(item->menu(), model);
    ASSERT_NE(item->qmenu(), nullptr);
    // A right click shows the same menu, through the tray icon's context menu.
    EXPECT_EQ(item->trayIcon().contextMenu(), item->qmenu());

    emit item->trayIcon().activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(item->qmenu()->isVisible());
    ASSERT_EQ(item->qmenu()->actions().size(), 1);
    EXPECT_EQ(item->qmenu()->actions()[0]->text(), QStringLiteral("サーバへ接続…"));

    emit item->trayIcon().activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(item->qmenu()->isVisible());
    EXPECT_EQ(log, (std::vector<std::string>{"status:needsUpdate", "status:willOpen", "status:didClose"}));

    item->setMenu(nullptr);
    EXPECT_EQ(item->trayIcon().contextMenu(), nullptr);
    EXPECT_EQ(item->menu(), nullptr);
    emit item->trayIcon().activated(QSystemTrayIcon::Trigger);  // nothing to open
}

TEST_F(TrayStatusItemTest, destroyingTheItemWithItsMenuOpenClosesTheMenuFirst) {
    auto item = std::dynamic_pointer_cast<TrayStatusItem>(statusBar.statusItemWithLength(-1));
    auto model = std::make_shared<platform::Menu>("status");
    auto delegate = std::make_shared<RecordingMenuDelegate>(log);
    model->setDelegate(delegate);
    model->addItem(platform::MenuItem::make("Quit", "quit"));
    item->setMenu(model);
    item->toggleMenu(QPoint(5, 5));
    item.reset();
    EXPECT_EQ(log.back(), "status:didClose");
}

TEST_F(TrayStatusItemTest, saysOnceInTheProcessLogWhenThereIsNoTray) {
    headless::HeadlessPlatform headlessPlatform;
    auto item = statusBar.statusItemWithLength(-1);
    const std::vector<std::string> expected =
        QSystemTrayIcon::isSystemTrayAvailable()
            ? std::vector<std::string>{}
            : std::vector<std::string>{"Lanterra: no system tray is available; the status item is not shown"};
    EXPECT_EQ(headlessPlatform.logLines(), expected);
    item->button()->setTitle("⌘K");
    item->setMenu(std::make_shared<platform::Menu>("status"));
    EXPECT_EQ(headlessPlatform.logLines(), expected);
}

}  // namespace
}  // namespace lanterra::desktop
