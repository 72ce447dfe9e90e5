#include "platform/desktop/tray/TrayStatusItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>

#include "desktop/tray/StandInStatusNotifierHost.h"
#include "desktop/tray/StandInStatusNotifierWatcher.h"
#include "support/EventLoop.h"
#include "support/RecordingMenuDelegate.h"
#include "platform/desktop/tray/StatusNotifierItem.h"
#include "platform/desktop/tray/StatusNotifierPixmap.h"
#include "platform/desktop/tray/StatusNotifierToolTip.h"
#include "platform/desktop/tray/TitleIcon.h"
#include "platform/desktop/tray/TrayStatusBar.h"
#include "platform/headless/HeadlessPlatform.h"
#include "TestPaths.h"

namespace lanterra::desktop {
namespace {

using testsupport::RecordingMenuDelegate;
using testsupport::runUntil;
using testsupport::StandInStatusNotifierHost;
using testsupport::StandInStatusNotifierWatcher;

const std::filesystem::path shippedIcons = std::filesystem::path(LANTERRA_SOURCE_RESOURCES_DIR) / "icons";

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

TEST(TitleIconTest, theShippedTrayIconComesScalableAndInTheSizesTraysDraw) {
    for (int side : {16, 22, 24, 32, 48, 64}) {
        const auto file = shippedIcons / "hicolor" / (std::to_string(side) + "x" + std::to_string(side)) / "apps" /
                          "lanterra-tray.png";
        const QImage image(QString::fromStdString(file.string()));
        ASSERT_EQ(image.size(), QSize(side, side)) << file;
        EXPECT_GT(letterPixels(image, 0, side / 2), side / 2) << file;
        EXPECT_GT(letterPixels(image, side / 2, side), side / 2) << file;
        EXPECT_LT(qGray(image.pixel(side / 2, 1)), 80) << file;
    }
    QFile svg(QString::fromStdString((shippedIcons / "hicolor/scalable/apps/lanterra-tray.svg").string()));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    // Square, with the letters as outlines: no font is needed to draw it.
    EXPECT_TRUE(text.contains("viewBox=\"0 0 64 64\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("<path")) << text.toStdString();
    EXPECT_FALSE(text.contains("<text")) << text.toStdString();
}

TEST(TitleIconTest, theTitleFontHasTheCommandSign) {
    EXPECT_TRUE(QFontMetrics(TitleIcon::font()).inFontUcs4(0x2318)) << "install fonts-noto-cjk or fonts-dejavu-core";
}

class TrayStatusItemTest : public ::testing::Test {
protected:
    void TearDown() override { testsupport::drainPostedEvents(); }

    std::shared_ptr<TrayStatusItem> makeItem() {
        return std::dynamic_pointer_cast<TrayStatusItem>(statusBar.statusItemWithLength(-1));
    }

    // A menu whose delegate fills it before each opening, as the app's does.
    std::shared_ptr<platform::Menu> makeStatusMenu() {
        auto model = std::make_shared<platform::Menu>("status");
        delegate = std::make_shared<RecordingMenuDelegate>(log);
        delegate->onNeedsUpdate = [](platform::Menu& menu) {
            menu.removeAllItems();
            menu.addItem(platform::MenuItem::make("サーバへ接続…", "connectToServer", "k"));
            menu.addItem(platform::MenuItem::make("終了", "quit", "q"));
        };
        model->setDelegate(delegate);
        return model;
    }

    // Waits until `watcher` lists the item, and gives its bus name.
    static QString registeredService(const StandInStatusNotifierWatcher& watcher, const TrayStatusItem& item) {
        if (!runUntil([&] { return !watcher.registeredItems().isEmpty(); }, std::chrono::seconds(20))) return {};
        EXPECT_NE(item.statusNotifierItem(), nullptr);
        return watcher.registeredItems().constLast();
    }

    TrayStatusBar statusBar;
    std::vector<std::string> log;
    std::shared_ptr<RecordingMenuDelegate> delegate;
};

TEST_F(TrayStatusItemTest, registersWithTheWatcherAndShowsItsTitleAsIconAndItsToolTip) {
    StandInStatusNotifierWatcher watcher;
    ASSERT_TRUE(watcher.isOnTheBus());
    auto item = makeItem();
    item->button()->setTitle("⌘K");
    item->button()->setToolTip("Finder のサーバへ接続 / 接続中のサーバを展開");
    EXPECT_EQ(item->trayIcon(), nullptr);

    const QString service = registeredService(watcher, *item);
    ASSERT_FALSE(service.isEmpty());
    EXPECT_EQ(service, item->statusNotifierItem()->serviceName());
    EXPECT_TRUE(service.startsWith(QStringLiteral("org.kde.StatusNotifierItem-%1-").arg(QCoreApplication::applicationPid())))
        << service.toStdString();

    StandInStatusNotifierHost host;
    const QVariantMap properties = host.properties(service);
    EXPECT_EQ(properties.value("Category").toString(), QStringLiteral("ApplicationStatus"));
    EXPECT_EQ(properties.value("Title").toString(), QStringLiteral("Lanterra"));
    EXPECT_EQ(properties.value("Status").toString(), QStringLiteral("Active"));
    EXPECT_EQ(properties.value("ItemIsMenu").toBool(), false);
    EXPECT_EQ(qdbus_cast<QDBusObjectPath>(properties.value("Menu")).path(), QStringLiteral("/NO_DBUSMENU"));
    EXPECT_EQ(properties.value("IconName").toString(), QStringLiteral("lanterra-tray"));
    // The host finds the named icon under the theme path, at any size.
    const std::filesystem::path themePath = properties.value("IconThemePath").toString().toStdString();
    EXPECT_TRUE(std::filesystem::is_regular_file(themePath / "hicolor/scalable/apps/lanterra-tray.svg")) << themePath;
    EXPECT_TRUE(std::filesystem::is_regular_file(themePath / "hicolor/22x22/apps/lanterra-tray.png")) << themePath;

    // Hosts without the theme path draw the bitmaps: the title, at the
    // usual sizes, in ARGB byte order.
    const auto pixmaps = qdbus_cast<StatusNotifierPixmaps>(properties.value("IconPixmap"));
    ASSERT_GE(pixmaps.size(), 4);
    bool has22 = false;
    for (const StatusNotifierPixmap& pixmap : pixmaps) {
        EXPECT_EQ(pixmap.argb.size(), qsizetype{4} * pixmap.width * pixmap.height);
        if (pixmap.width != 22) continue;
        has22 = true;
        const QImage expected = TitleIcon::pixmap(QStringLiteral("⌘K"), 22).toImage().convertToFormat(QImage::Format_ARGB32);
        const QRgb centre = expected.pixel(11, 1);
        const int offset = 4 * (1 * 22 + 11);
        EXPECT_EQ(static_cast<unsigned char>(pixmap.argb[offset]), qAlpha(centre));
        EXPECT_EQ(static_cast<unsigned char>(pixmap.argb[offset + 1]), qRed(centre));
        EXPECT_EQ(StatusNotifierPixmap::fromImage(expected).argb, pixmap.argb);
    }
    EXPECT_TRUE(has22);

    const auto toolTip = qdbus_cast<StatusNotifierToolTip>(properties.value("ToolTip"));
    EXPECT_EQ(toolTip.title, QStringLiteral("Lanterra"));
    EXPECT_EQ(toolTip.description, QStringLiteral("Finder のサーバへ接続 / 接続中のサーバを展開"));
}

TEST_F(TrayStatusItemTest, activateAndContextMenuOpenTheSameMenuAtTheHostsPosition) {
    StandInStatusNotifierWatcher watcher;
    auto item = makeItem();
    item->setMenu(makeStatusMenu());
    const QString service = registeredService(watcher, *item);
    ASSERT_FALSE(service.isEmpty());
    StandInStatusNotifierHost host;

    for (const auto& [method, x, y] : {std::tuple{QStringLiteral("Activate"), 120, 30},
                                       std::tuple{QStringLiteral("ContextMenu"), 300, 200}}) {
        log.clear();
        ASSERT_TRUE(host.click(service, method, x, y)) << method.toStdString();
        QMenu* menu = item->qmenu();
        ASSERT_TRUE(runUntil([&] { return menu->isVisible(); })) << method.toStdString();
        EXPECT_EQ(menu->geometry().topLeft(), QPoint(x, y)) << method.toStdString();
        // Lanterra's own menu, filled by its delegate as it opened.
        ASSERT_EQ(menu->actions().size(), 2);
        EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("サーバへ接続…"));
        EXPECT_EQ(log, (std::vector<std::string>{"status:needsUpdate", "status:willOpen"}));

        // A second click closes it, as on an X tray icon.
        ASSERT_TRUE(host.click(service, method, x, y));
        EXPECT_TRUE(runUntil([&] { return !menu->isVisible(); })) << method.toStdString();
        EXPECT_EQ(log.back(), "status:didClose");
    }

    // A click in the bottom right corner (a panel at the bottom): the menu
    // opens above and to the left of it, inside the screen.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint corner = available.bottomRight() - QPoint(2, 2);
    ASSERT_TRUE(host.click(service, QStringLiteral("Activate"), corner.x(), corner.y()));
    QMenu* menu = item->qmenu();
    ASSERT_TRUE(runUntil([&] { return menu->isVisible(); }));
    EXPECT_TRUE(available.contains(menu->geometry()));
    EXPECT_EQ(menu->geometry().bottomRight(), corner - QPoint(1, 1));
}

TEST_F(TrayStatusItemTest, exportsNoMenuOverTheBus) {
    StandInStatusNotifierWatcher watcher;
    auto item = makeItem();
    item->setMenu(makeStatusMenu());
    const QString service = registeredService(watcher, *item);
    ASSERT_FALSE(service.isEmpty());
    StandInStatusNotifierHost host;

    const QString root = host.introspect(service, QStringLiteral("/"));
    EXPECT_TRUE(root.contains(QStringLiteral("<node name=\"StatusNotifierItem\"/>"))) << root.toStdString();
    EXPECT_FALSE(root.contains(QStringLiteral("MenuBar"))) << root.toStdString();
    const QString itemXml = host.introspect(service, QStringLiteral("/StatusNotifierItem"));
    EXPECT_TRUE(itemXml.contains(QStringLiteral("org.kde.StatusNotifierItem"))) << itemXml.toStdString();
    EXPECT_FALSE(itemXml.contains(QStringLiteral("dbusmenu"))) << itemXml.toStdString();
    EXPECT_FALSE(host.introspect(service, QStringLiteral("/MenuBar")).contains(QStringLiteral("dbusmenu")));
}

TEST_F(TrayStatusItemTest, aWatcherThatStartsLaterGetsTheItemAndAReplacedOneGetsItAgain) {
    headless::HeadlessPlatform headlessPlatform;
    auto item = makeItem();
    item->button()->setTitle("⌘K");
    item->setMenu(makeStatusMenu());
    EXPECT_EQ(item->statusNotifierItem(), nullptr);
    EXPECT_EQ(headlessPlatform.logLines(),
              (std::vector<std::string>{"Lanterra: no system tray is available; the status item is not shown"}));

    QString firstService;
    {
        StandInStatusNotifierWatcher watcher(QStringLiteral("first-watcher"));
        ASSERT_TRUE(watcher.isOnTheBus());
        firstService = registeredService(watcher, *item);
        ASSERT_FALSE(firstService.isEmpty());
        StandInStatusNotifierHost host;
        EXPECT_EQ(host.properties(firstService).value("IconName").toString(), QStringLiteral("lanterra-tray"));
        ASSERT_TRUE(host.click(firstService, QStringLiteral("Activate"), 50, 60));
        EXPECT_TRUE(runUntil([&] { return item->qmenu()->isVisible(); }));
        item->toggleMenu(QPoint());
    }
    StandInStatusNotifierWatcher replacement(QStringLiteral("second-watcher"));
    ASSERT_TRUE(replacement.isOnTheBus());
    const QString secondService = registeredService(replacement, *item);
    ASSERT_FALSE(secondService.isEmpty());
    StandInStatusNotifierHost host;
    ASSERT_TRUE(host.click(secondService, QStringLiteral("ContextMenu"), 70, 80));
    EXPECT_TRUE(runUntil([&] { return item->qmenu()->isVisible(); }));
    EXPECT_EQ(item->qmenu()->geometry().topLeft(), QPoint(70, 80));
    // Still the one log line of the start.
    EXPECT_EQ(headlessPlatform.logLines().size(), 1u);
}

TEST_F(TrayStatusItemTest, destroyingTheItemWithItsMenuOpenClosesTheMenuFirst) {
    auto item = makeItem();
    auto model = std::make_shared<platform::Menu>("status");
    auto recorder = std::make_shared<RecordingMenuDelegate>(log);
    model->setDelegate(recorder);
    model->addItem(platform::MenuItem::make("Quit", "quit"));
    item->setMenu(model);
    item->toggleMenu(QPoint(5, 5));
    item.reset();
    EXPECT_EQ(log.back(), "status:didClose");
}

TEST_F(TrayStatusItemTest, saysNothingWhenAWatcherIsThere) {
    headless::HeadlessPlatform headlessPlatform;
    StandInStatusNotifierWatcher watcher;
    auto item = makeItem();
    item->button()->setTitle("⌘K");
    item->setMenu(std::make_shared<platform::Menu>("status"));
    EXPECT_FALSE(registeredService(watcher, *item).isEmpty());
    EXPECT_EQ(headlessPlatform.logLines(), std::vector<std::string>{});
}

TEST_F(TrayStatusItemTest, settingNoMenuLeavesNothingToOpen) {
    StandInStatusNotifierWatcher watcher;
    auto item = makeItem();
    item->setMenu(makeStatusMenu());
    const QString service = registeredService(watcher, *item);
    item->setMenu(nullptr);
    EXPECT_EQ(item->menu(), nullptr);
    EXPECT_EQ(item->qmenu(), nullptr);
    StandInStatusNotifierHost host;
    EXPECT_TRUE(host.click(service, QStringLiteral("Activate"), 10, 10));
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace lanterra::desktop
