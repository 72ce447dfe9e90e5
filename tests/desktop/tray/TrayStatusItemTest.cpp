#include "platform/desktop/tray/TrayStatusItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QFile>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>

#include "desktop/tray/StandInDBusMenuHost.h"
#include "desktop/tray/StandInNotificationServer.h"
#include "desktop/tray/StandInStatusNotifierHost.h"
#include "desktop/tray/StandInStatusNotifierWatcher.h"
#include "support/EventLoop.h"
#include "support/RecordingMenuDelegate.h"
#include "platform/desktop/tray/NoTrayNotice.h"
#include "platform/desktop/tray/StatusNotifierItem.h"
#include "platform/desktop/tray/StatusNotifierPixmap.h"
#include "platform/desktop/tray/StatusNotifierToolTip.h"
#include "platform/desktop/tray/TitleIcon.h"
#include "platform/desktop/tray/TrayStatusBar.h"
#include "platform/headless/HeadlessPlatform.h"
#include "TestPaths.h"

namespace lanterra::desktop {
namespace {

using testsupport::childLabels;
using testsupport::RecordingMenuDelegate;
using testsupport::StandInDBusMenuHost;
using testsupport::StandInNotificationServer;
using testsupport::runUntil;
using testsupport::StandInStatusNotifierHost;
using testsupport::StandInStatusNotifierWatcher;

// The source tree's icon directory, set at build time, not an installed copy.
const std::filesystem::path shippedIcons = std::filesystem::path(LANTERRA_SOURCE_RESOURCES_DIR) / "icons";

// How many pixels of `image` in columns [from, to) are not transparent.
int inkedPixels(const QImage& image, int from, int to) {
    // Counts any pixel with nonzero alpha, whatever its colour.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = from; x < to; ++x)
            if (qAlpha(image.pixel(x, y)) > 0) ++count;
    return count;
}

// How many pixels of `image` in columns [from, to) are light: the letters.
int letterPixels(const QImage& image, int from, int to) {
    // A pixel counts as a letter when it is drawn and its grey level is above 160.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = from; x < to; ++x)
            if (qAlpha(image.pixel(x, y)) > 0 && qGray(image.pixel(x, y)) > 160) ++count;
    return count;
}

TEST(TitleIconTest, DrawsTheTitleAcrossTheSquareAndNothingForNoTitle) {
    // Each size must show more than side / 2 light pixels in each half. At 22 that means at least
    // 12 on the left and 12 on the right.
    for (int side : {16, 22, 44}) {
        const QImage image = TitleIcon::pixmap(QStringLiteral("⌘K"), side).toImage();
        ASSERT_EQ(image.size(), QSize(side, side));
        // Both glyphs show: the command sign on the left, the K on the right,
        // and neither touches the badge's edge.
        EXPECT_GT(letterPixels(image, 0, side / 2), side / 2) << side;
        EXPECT_GT(letterPixels(image, side / 2, side), side / 2) << side;
        // Columns 0 and side - 1 must hold no letter pixels.
        EXPECT_EQ(letterPixels(image, 0, 1) + letterPixels(image, side - 1, side), 0) << side;
        // The badge behind them is dark.
        EXPECT_LT(qGray(image.pixel(side / 2, 1)), 80) << side;
    }
    // An empty title gives a fully transparent image.
    const QImage empty = TitleIcon::pixmap(QString(), 22).toImage();
    EXPECT_EQ(inkedPixels(empty, 0, 22), 0);
}

// Each file sits at hicolor/<n>x<n>/apps, for example hicolor/22x22/apps/lanterra-tray.png, and
// must pass the same letter and dark-badge checks as the drawn icon.
TEST(TitleIconTest, TheShippedTrayIconComesScalableAndInTheSizesTraysDraw) {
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

TEST(TitleIconTest, TheTitleFontHasTheCommandSign) {
    // The code point checked is the sign drawn in the ⌘K titles above. The message says which font
    // package supplies it.
    EXPECT_TRUE(QFontMetrics(TitleIcon::font()).inFontUcs4(0x2318)) << "install fonts-noto-cjk or fonts-dejavu-core";
}

class TrayStatusItemTest : public ::testing::Test {
protected:
    // Runs posted events before the fixture's bars and items are destroyed.
    void TearDown() override { testsupport::drainPostedEvents(); }

    std::shared_ptr<TrayStatusItem> makeItem() {
        // A length of -1 is passed as is. The cast yields null if the bar returns some other
        // StatusItem type.
        return std::dynamic_pointer_cast<TrayStatusItem>(statusBar.statusItemWithLength(-1));
    }
    // An item that waits for a tray only a moment.
    std::shared_ptr<TrayStatusItem> makeImpatientItem() {
        return std::dynamic_pointer_cast<TrayStatusItem>(impatientBar.statusItemWithLength(-1));
    }

    // A menu whose delegate fills it before each opening, as the app's does.
    std::shared_ptr<platform::Menu> makeStatusMenu() {
        // The delegate empties the menu before adding its two items, so repeated openings never
        // duplicate entries.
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
        // Waits up to 20 seconds for any registration and returns the last service listed. On
        // timeout it returns an empty string, which callers assert against.
        if (!runUntil([&] { return !watcher.registeredItems().isEmpty(); }, std::chrono::seconds(20))) return {};
        EXPECT_NE(item.statusNotifierItem(), nullptr);
        return watcher.registeredItems().constLast();
    }

    TrayStatusBar statusBar;
    // Its 20 ms wait lets the no-tray tests reach the end of the wait quickly.
    TrayStatusBar impatientBar{std::chrono::milliseconds(20)};
    std::vector<std::string> log;
    std::shared_ptr<RecordingMenuDelegate> delegate;
};

// The watcher exists before the item is made. The item is then expected to register over D-Bus
// with no tray icon of its own.
TEST_F(TrayStatusItemTest, RegistersWithTheWatcherAndShowsItsTitleAsIconAndItsToolTip) {
    StandInStatusNotifierWatcher watcher;
    ASSERT_TRUE(watcher.isOnTheBus());
    auto item = makeItem();
    item->button()->setTitle("⌘K");
    item->button()->setToolTip("Finder のサーバへ接続 / 接続中のサーバを展開");
    EXPECT_EQ(item->trayIcon(), nullptr);

    const QString service = registeredService(watcher, *item);
    ASSERT_FALSE(service.isEmpty());
    EXPECT_EQ(service, item->statusNotifierItem()->serviceName());
    // The service carries this process's id. A pid of 4242 would give the prefix
    // org.kde.StatusNotifierItem-4242-.
    EXPECT_TRUE(service.startsWith(QStringLiteral("org.kde.StatusNotifierItem-%1-").arg(QCoreApplication::applicationPid())))
        << service.toStdString();

    StandInStatusNotifierHost host;
    const QVariantMap properties = host.properties(service);
    EXPECT_EQ(properties.value("Category").toString(), QStringLiteral("ApplicationStatus"));
    EXPECT_EQ(properties.value("Title").toString(), QStringLiteral("Lanterra"));
    EXPECT_EQ(properties.value("Status").toString(), QStringLiteral("Active"));
    EXPECT_EQ(properties.value("ItemIsMenu").toBool(), true);
    EXPECT_EQ(qdbus_cast<QDBusObjectPath>(properties.value("Menu")).path(), QStringLiteral("/MenuBar"));
    EXPECT_EQ(properties.value("IconName").toString(), QStringLiteral("lanterra-tray"));
    // The host finds the named icon under the theme path, at any size.
    const std::filesystem::path themePath = properties.value("IconThemePath").toString().toStdString();
    EXPECT_TRUE(std::filesystem::is_regular_file(themePath / "hicolor/scalable/apps/lanterra-tray.svg")) << themePath;
    EXPECT_TRUE(std::filesystem::is_regular_file(themePath / "hicolor/22x22/apps/lanterra-tray.png")) << themePath;

    // Hosts without the theme path draw the bitmaps: the title, at the
    // usual sizes, in ARGB byte order.
    const auto pixmaps = qdbus_cast<StatusNotifierPixmaps>(properties.value("IconPixmap"));
    // Each pixmap's byte count must be 4 per pixel; a 22 by 22 pixmap has 1936 bytes.
    ASSERT_GE(pixmaps.size(), 4);
    bool has22 = false;
    for (const StatusNotifierPixmap& pixmap : pixmaps) {
        EXPECT_EQ(pixmap.argb.size(), qsizetype{4} * pixmap.width * pixmap.height);
        if (pixmap.width != 22) continue;
        has22 = true;
        const QImage expected = TitleIcon::pixmap(QStringLiteral("⌘K"), 22).toImage().convertToFormat(QImage::Format_ARGB32);
        const QRgb centre = expected.pixel(11, 1);
        // Row 1, column 11 of a 22-wide image starts at byte 4 * (22 + 11) = 132. Alpha comes
        // first and red second, which is ARGB byte order.
        const int offset = 4 * (1 * 22 + 11);
        EXPECT_EQ(static_cast<unsigned char>(pixmap.argb[offset]), qAlpha(centre));
        EXPECT_EQ(static_cast<unsigned char>(pixmap.argb[offset + 1]), qRed(centre));
        // The whole 22-pixel buffer must match what fromImage makes of the drawn title.
        EXPECT_EQ(StatusNotifierPixmap::fromImage(expected).argb, pixmap.argb);
    }
    EXPECT_TRUE(has22);

    const auto toolTip = qdbus_cast<StatusNotifierToolTip>(properties.value("ToolTip"));
    EXPECT_EQ(toolTip.title, QStringLiteral("Lanterra"));
    EXPECT_EQ(toolTip.description, QStringLiteral("Finder のサーバへ接続 / 接続中のサーバを展開"));
}

TEST_F(TrayStatusItemTest, TheHostDrawsTheMenuExportedAtTheItemsMenuPathAndAClickAloneOpensTheOwnMenuAtThePointer) {
    StandInStatusNotifierWatcher watcher;
    auto item = makeItem();
    item->setMenu(makeStatusMenu());
    const QString service = registeredService(watcher, *item);
    ASSERT_FALSE(service.isEmpty());
    StandInStatusNotifierHost host;

    // The root path must list both exported objects as child nodes.
    const QString root = host.introspect(service, QStringLiteral("/"));
    EXPECT_TRUE(root.contains(QStringLiteral("<node name=\"StatusNotifierItem\"/>"))) << root.toStdString();
    EXPECT_TRUE(root.contains(QStringLiteral("<node name=\"MenuBar\"/>"))) << root.toStdString();
    const QString menuXml = host.introspect(service, QStringLiteral("/MenuBar"));
    for (const char* member : {"com.canonical.dbusmenu", "GetLayout", "GetGroupProperties", "GetProperty", "Event",
                               "EventGroup", "AboutToShow", "AboutToShowGroup", "LayoutUpdated",
                               "ItemsPropertiesUpdated"})
        EXPECT_TRUE(menuXml.contains(QString::fromLatin1(member))) << member << menuXml.toStdString();

    // The host opens the menu: it is filled as it opens.
    StandInDBusMenuHost menuHost(service, QStringLiteral("/MenuBar"));
    // Opening the root item, id 0, fills the menu through the delegate before the layout is read.
    ASSERT_TRUE(menuHost.event(0, QStringLiteral("opened")));
    EXPECT_EQ(log, (std::vector<std::string>{"status:needsUpdate", "status:willOpen"}));
    const auto layout = menuHost.layout();
    ASSERT_TRUE(layout);
    EXPECT_EQ(childLabels(*layout), (std::vector<QString>{QStringLiteral("サーバへ接続…"), QStringLiteral("終了")}));

    // A click the host sends while its menu is open opens nothing of the
    // program's own.
    for (const char* method : {"Activate", "ContextMenu"}) {
        ASSERT_TRUE(host.click(service, QString::fromLatin1(method), 120, 30)) << method;
        testsupport::drainPostedEvents();
        EXPECT_EQ(item->qmenu(), nullptr) << method;
    }
    ASSERT_TRUE(menuHost.event(0, QStringLiteral("closed")));

    // A click alone (LXQt's panel sends one on the left click and draws
    // nothing) opens the program's own menu at the pointer, not at the
    // position the host sends; a second click closes it.
    QCursor::setPos(300, 200);
    log.clear();
    ASSERT_TRUE(host.click(service, QStringLiteral("Activate"), 120, 30));
    ASSERT_TRUE(runUntil([&] { return item->qmenu() && item->qmenu()->isVisible(); }));
    EXPECT_EQ(item->qmenu()->pos(), QPoint(300, 200));
    EXPECT_EQ(log, (std::vector<std::string>{"status:needsUpdate", "status:willOpen"}));
    // The second click, of either kind, closes the menu opened by the first.
    ASSERT_TRUE(host.click(service, QStringLiteral("ContextMenu"), 120, 30));
    ASSERT_TRUE(runUntil([&] { return !item->qmenu()->isVisible(); }));
}

TEST_F(TrayStatusItemTest, WithoutATrayTheUserIsToldOnceAfterTheWaitAndAWatcherThatStartsLaterGetsTheItem) {
    // The headless platform captures the process log lines checked below.
    headless::HeadlessPlatform headlessPlatform;
    StandInNotificationServer notifications;
    ASSERT_TRUE(notifications.isOnTheBus());
    auto item = makeImpatientItem();
    item->button()->setTitle("⌘K");
    item->setMenu(makeStatusMenu());
    // No watcher is on the bus yet, so the item has no StatusNotifierItem.
    EXPECT_EQ(item->statusNotifierItem(), nullptr);
    // Nothing yet: a tray may start a moment after the utility.
    EXPECT_TRUE(headlessPlatform.processLog().lines().empty());
    // The impatient bar's 20 ms wait ends, and the log line and notification follow.
    ASSERT_TRUE(runUntil([&] { return !item->isWaitingForTray(); }));
    EXPECT_EQ(headlessPlatform.processLog().lines(),
              (std::vector<std::string>{"Lanterra: no system tray is available; the status item is not shown"}));
    ASSERT_TRUE(runUntil([&] { return !notifications.received.empty(); }));
    ASSERT_EQ(notifications.received.size(), 1u);
    EXPECT_EQ(notifications.received[0].appName, QStringLiteral("Lanterra"));
    EXPECT_EQ(notifications.received[0].summary, NoTrayNotice::summary());
    // The body depends on the desktop named in XDG_CURRENT_DESKTOP, read here as the item reads
    // it.
    EXPECT_EQ(notifications.received[0].body, NoTrayNotice::body(qEnvironmentVariable("XDG_CURRENT_DESKTOP")));

    QString firstService;
    {
        StandInStatusNotifierWatcher watcher(QStringLiteral("first-watcher"));
        ASSERT_TRUE(watcher.isOnTheBus());
        firstService = registeredService(watcher, *item);
        ASSERT_FALSE(firstService.isEmpty());
        StandInStatusNotifierHost host;
        EXPECT_EQ(host.properties(firstService).value("IconName").toString(), QStringLiteral("lanterra-tray"));
        EXPECT_EQ(item->qmenu(), nullptr);
        StandInDBusMenuHost menuHost(firstService, QStringLiteral("/MenuBar"));
        ASSERT_TRUE(menuHost.event(0, QStringLiteral("opened")));
        const auto layout = menuHost.layout();
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->children.size(), 2);
    }
    // A different connection name, so it does not collide with the first watcher's connection.
    StandInStatusNotifierWatcher replacement(QStringLiteral("second-watcher"));
    ASSERT_TRUE(replacement.isOnTheBus());
    const QString secondService = registeredService(replacement, *item);
    ASSERT_FALSE(secondService.isEmpty());
    StandInDBusMenuHost menuHost(secondService, QStringLiteral("/MenuBar"));
    ASSERT_TRUE(menuHost.event(0, QStringLiteral("opened")));
    const auto layout = menuHost.layout();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->children.size(), 2);
    // Still the one log line and the one notification.
    EXPECT_EQ(headlessPlatform.processLog().lines().size(), 1u);
    EXPECT_EQ(notifications.received.size(), 1u);
}

TEST_F(TrayStatusItemTest, TheNoticeSaysHowToGetATrayOnTheDesktopInUse) {
    // A GNOME desktop string, even with a prefix, gets the AppIndicator extension hint. Others get
    // a general panel hint.
    const QString gnome = NoTrayNotice::body(QStringLiteral("ubuntu:GNOME"));
    EXPECT_TRUE(gnome.contains(QStringLiteral("AppIndicator"))) << gnome.toStdString();
    EXPECT_TRUE(gnome.contains(QStringLiteral("gnome-shell-extension-appindicator"))) << gnome.toStdString();
    const QString other = NoTrayNotice::body(QStringLiteral("sway"));
    EXPECT_FALSE(other.contains(QStringLiteral("AppIndicator"))) << other.toStdString();
    EXPECT_TRUE(other.contains(QStringLiteral("panel"))) << other.toStdString();
}

TEST_F(TrayStatusItemTest, DestroyingTheItemWithItsMenuOpenClosesTheMenuFirst) {
    auto item = makeItem();
    auto model = std::make_shared<platform::Menu>("status");
    auto recorder = std::make_shared<RecordingMenuDelegate>(log);
    model->setDelegate(recorder);
    model->addItem(platform::MenuItem::make("Quit", "quit"));
    item->setMenu(model);
    // The menu is open when the item is destroyed; its close must still reach the delegate.
    item->toggleMenu(QPoint(5, 5));
    item.reset();
    EXPECT_EQ(log.back(), "status:didClose");
}

TEST_F(TrayStatusItemTest, SaysNothingWhenAWatcherIsThere) {
    headless::HeadlessPlatform headlessPlatform;
    StandInNotificationServer notifications;
    StandInStatusNotifierWatcher watcher;
    auto item = makeImpatientItem();
    item->button()->setTitle("⌘K");
    item->setMenu(std::make_shared<platform::Menu>("status"));
    // The watcher is present from the start, so registration succeeds before the wait runs out.
    EXPECT_FALSE(registeredService(watcher, *item).isEmpty());
    ASSERT_TRUE(runUntil([&] { return !item->isWaitingForTray(); }));
    // Posted events run first, so a notice still queued would be counted.
    testsupport::drainPostedEvents();
    EXPECT_EQ(headlessPlatform.processLog().lines(), std::vector<std::string>{});
    EXPECT_TRUE(notifications.received.empty());
}

TEST_F(TrayStatusItemTest, SettingNoMenuLeavesNothingToOpen) {
    StandInStatusNotifierWatcher watcher;
    auto item = makeItem();
    item->setMenu(makeStatusMenu());
    const QString service = registeredService(watcher, *item);
    // The menu is removed after registration, so the exported menu is already in place.
    item->setMenu(nullptr);
    EXPECT_EQ(item->menu(), nullptr);
    EXPECT_EQ(item->qmenu(), nullptr);
    StandInDBusMenuHost menuHost(service, QStringLiteral("/MenuBar"));
    ASSERT_TRUE(menuHost.event(0, QStringLiteral("opened")));
    const auto layout = menuHost.layout();
    ASSERT_TRUE(layout);
    EXPECT_TRUE(layout->children.isEmpty());
    // The opened event reaches no delegate, so the log stays empty.
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace lanterra::desktop
