// The status menu exported as com.canonical.dbusmenu, read and driven by a
// stand-in tray host on the test command's private session bus: the rows
// and their properties, the openings and closings hosts send, actions,
// what changes are announced, and the listings prepared one level ahead of
// what the user has opened.

#include "platform/desktop/tray/DBusMenuExporter.h"

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>

#include "app/AppDelegate.h"
#include "desktop/tray/StandInDBusMenuHost.h"
#include "platform/desktop/tray/DBusMenuProperties.h"
#include "platform/desktop/runtime/QtMainQueue.h"
#include "platform/desktop/runtime/WorkerPool.h"
#include "platform/desktop/services/files/LinuxFileManager.h"
#include "platform/desktop/services/workspace/DesktopWorkspace.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/OverridingPlatform.h"
#include "servers/ServerStore.h"
#include "support/EventLoop.h"
#include "support/MountRequests.h"
#include "support/RecordingMenuDelegate.h"
#include "support/StallingShare.h"
#include "support/TemporaryDirectory.h"

namespace lanterra::desktop {
namespace {

using testsupport::childLabelled;
using testsupport::childLabels;
using testsupport::RecordingMenuDelegate;
using testsupport::RecordingTarget;
using testsupport::runUntil;
using testsupport::StandInDBusMenuHost;
using ::testing::ElementsAre;

const QString menuPath = QString::fromLatin1(DBusMenuExporter::objectPath);
const QString exporterConnection = QStringLiteral("dbusmenu-exporter-test");

// The row that opens a folder in the desktop's file manager, whichever it is.
const auto opensInTheFileManager =
    ::testing::Truly([](const QString& label) { return label.endsWith(QStringLiteral("で開く")); });

QString prop(const DBusMenuLayoutItem& item, const char* name) {
    return item.properties.value(QString::fromLatin1(name)).toString();
}

// The exporter on a connection of its own, as the status item's is.
class ExportedMenuTest : public ::testing::Test {
protected:
    ExportedMenuTest()
        : connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, exporterConnection)),
          exporter(std::make_unique<DBusMenuExporter>(connection)),
          host(connection.baseService(), menuPath) {}
    ~ExportedMenuTest() override {
        exporter.reset();
        QDBusConnection::disconnectFromBus(exporterConnection);
        testsupport::drainPostedEvents();
    }

    QDBusConnection connection;
    std::unique_ptr<DBusMenuExporter> exporter;
    StandInDBusMenuHost host;
};

// --- a plain model menu ---

class PlainMenuTest : public ExportedMenuTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(exporter->isExported());
        model = std::make_shared<platform::Menu>("status");
        delegate = std::make_shared<RecordingMenuDelegate>(log);
        delegate->onNeedsUpdate = [this](platform::Menu& menu) {
            if (&menu == model.get()) fill(menu);
        };
        model->setDelegate(delegate);
        fill(*model);
        exporter->setMenu(model);
    }

    void fill(platform::Menu& menu) {
        menu.removeAllItems();
        auto connect = platform::MenuItem::make("サーバへ接続…", "connectToServer", connectHasShortcut ? "k" : "");
        connect->setTarget(target);
        menu.addItem(connect);
        menu.addItem(platform::MenuItem::separatorItem());
        auto header = platform::MenuItem::make("接続中のサーバ");
        header->setEnabled(false);
        menu.addItem(header);

        auto share = platform::MenuItem::make("my_share");
        platform::Image image;
        image.name = "folder-remote";
        image.size = {16, 16};
        share->setImage(image);
        shareMenu = std::make_shared<platform::Menu>("share");
        shareMenu->setDelegate(delegate);
        auto file = platform::MenuItem::make("notes.txt", "openFile:");
        file->setTarget(target);
        shareMenu->addItem(file);
        share->setSubmenu(shareMenu);
        menu.addItem(share);
        auto eject = platform::MenuItem::make("my_share を取り出す", "ejectVolume:");
        eject->setTarget(target);
        eject->setKeyEquivalentModifierMask(platform::ModifierFlags::option);
        eject->setAlternate(true);
        menu.addItem(eject);

        menu.addItem(platform::MenuItem::separatorItem());
        login = platform::MenuItem::make("ログイン時に起動", "toggleLoginItem");
        login->setTarget(target);
        login->setState(loginChecked ? platform::ControlState::on : platform::ControlState::off);
        menu.addItem(login);
        auto quit = platform::MenuItem::make("Lanterra を終了", "quit", "q");
        quit->setTarget(target);
        menu.addItem(quit);
    }

    std::vector<std::string> log;
    std::shared_ptr<RecordingMenuDelegate> delegate;
    std::shared_ptr<RecordingTarget> target = std::make_shared<RecordingTarget>();
    std::shared_ptr<platform::Menu> model;
    std::shared_ptr<platform::Menu> shareMenu;
    std::shared_ptr<platform::MenuItem> login;
    bool loginChecked = false;
    bool connectHasShortcut = true;
};

TEST_F(PlainMenuTest, TheRootHoldsEveryRowInOrderWithItsProperties) {
    EXPECT_EQ(host.properties().value("Version").toUInt(), 3u);
    const auto root = host.layout();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->id, 0);
    EXPECT_EQ(prop(*root, "children-display"), "submenu");
    EXPECT_THAT(childLabels(*root), ElementsAre("サーバへ接続…", "---", "接続中のサーバ", "my__share", "---",
                                                "ログイン時に起動", "Lanterra を終了"));

    const auto& connect = root->children[0];
    EXPECT_EQ(connect.properties.value("enabled").toBool(), true);
    EXPECT_EQ(qdbus_cast<DBusMenuShortcut>(connect.properties.value("shortcut")),
              (DBusMenuShortcut{{QStringLiteral("Control"), QStringLiteral("k")}}));
    EXPECT_FALSE(connect.properties.contains("toggle-type"));
    EXPECT_EQ(prop(root->children[1], "type"), "separator");
    EXPECT_EQ(root->children[2].properties.value("enabled").toBool(), false);

    // The share opens its submenu, which starts with its eject item: hosts
    // cannot show an item that swaps in while Option is held.
    const auto& share = root->children[3];
    EXPECT_EQ(prop(share, "children-display"), "submenu");
    EXPECT_TRUE(share.properties.contains("icon-name") || share.properties.contains("icon-data"));
    EXPECT_THAT(childLabels(share), ElementsAre("my__share を取り出す", "---", "notes.txt"));
    EXPECT_EQ(share.children[0].properties.value("enabled").toBool(), true);

    // Depth and property names limit what is read.
    const auto shallow = host.layout(0, 1, {QStringLiteral("label")});
    ASSERT_TRUE(shallow);
    ASSERT_EQ(shallow->children.size(), 7);
    EXPECT_TRUE(shallow->children[3].children.isEmpty());
    EXPECT_EQ(shallow->children[0].properties.keys(), QStringList{QStringLiteral("label")});
    const auto submenu = host.layout(share.id, -1, {});
    ASSERT_TRUE(submenu);
    EXPECT_EQ(submenu->children.size(), 3);

    // An id that names nothing is an error, not an empty menu.
    const auto unknown = host.call(QStringLiteral("GetLayout"), {4242, -1, QStringList()});
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->type(), QDBusMessage::ErrorMessage);
    // Nothing above opened the menu.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(PlainMenuTest, LabelsAndShortcutsAsHostsReadThem) {
    EXPECT_EQ(DBusMenuProperties::label("a_b\tc"), QStringLiteral("a__b c"));
    EXPECT_EQ(DBusMenuProperties::label("x\u202Eevil"), QStringLiteral("x\uFFFDevil"));
    // A long file name is shortened in the middle, as in the program's own
    // menus, and keeps its start and its extension.
    const QString longLabel = DBusMenuProperties::label(std::string(200, 'a') + "_end.pdf");
    EXPECT_LT(longLabel.size(), 70);
    EXPECT_TRUE(longLabel.startsWith(QStringLiteral("aaaa")));
    EXPECT_TRUE(longLabel.endsWith(QStringLiteral("__end.pdf"))) << longLabel.toStdString();
    EXPECT_TRUE(longLabel.contains(QStringLiteral("…")));
    struct Case {
        std::string key;
        std::uint64_t mask;
        QStringList expected;
    };
    namespace Flags = platform::ModifierFlags;
    for (const Case& c : {Case{"q", Flags::command, {"Control", "q"}}, Case{"K", Flags::command, {"Control", "Shift", "k"}},
                          Case{"\r", Flags::command | Flags::option, {"Control", "Alt", "Return"}},
                          Case{"x", Flags::control, {"Super", "x"}}}) {
        EXPECT_EQ(DBusMenuProperties::shortcut(c.key, c.mask), DBusMenuShortcut{c.expected}) << c.key;
    }
    EXPECT_TRUE(DBusMenuProperties::shortcut("", Flags::command).isEmpty());
}

TEST_F(PlainMenuTest, EitherOpenSignalRebuildsTheRootAndPreparesItsSubmenusAndClosedIsDidClose) {
    ASSERT_TRUE(host.event(0, QStringLiteral("opened")));
    EXPECT_THAT(log, ElementsAre("status:needsUpdate", "status:willOpen", "share:prefetch"));
    // The same opening told again changes nothing.
    log.clear();
    ASSERT_TRUE(host.aboutToShow(0));
    EXPECT_TRUE(log.empty());

    // A submenu that opens is fetched, then opened.
    const auto root = host.layout();
    const int shareId = root->children[3].id;
    ASSERT_TRUE(host.event(shareId, QStringLiteral("opened")));
    EXPECT_THAT(log, ElementsAre("share:prefetch", "share:needsUpdate", "share:willOpen"));
    log.clear();
    ASSERT_TRUE(host.event(0, QStringLiteral("closed")));
    EXPECT_THAT(log, ElementsAre("share:didClose", "status:didClose"));

    // Hosts that never say "closed" open with AboutToShowGroup each time.
    log.clear();
    ASSERT_TRUE(host.aboutToShowGroup({0}));
    ASSERT_TRUE(host.aboutToShowGroup({0}));
    EXPECT_THAT(log, ElementsAre("status:needsUpdate", "status:willOpen", "share:prefetch", "status:didClose",
                                 "status:needsUpdate", "status:willOpen", "share:prefetch"));
}

TEST_F(PlainMenuTest, ALoneAboutToShowBeforeAnyOpeningOnlyRefreshesTheTree) {
    // GNOME's AppIndicator asks once when the icon appears.
    ASSERT_TRUE(host.aboutToShow(0));
    EXPECT_THAT(log, ElementsAre("status:needsUpdate"));
    log.clear();
    ASSERT_TRUE(host.event(0, QStringLiteral("opened")));
    EXPECT_THAT(log, ElementsAre("status:needsUpdate", "status:willOpen", "share:prefetch"));
}

TEST_F(PlainMenuTest, ClickedClosesTheMenusThenRunsTheActionOfTheItemOrOfTheEjectItem) {
    ASSERT_TRUE(host.event(0, QStringLiteral("opened")));
    const auto root = host.layout();
    const int ejectId = root->children[3].children[0].id;
    const int quitId = root->children[6].id;
    const int headerId = root->children[2].id;

    log.clear();
    ASSERT_TRUE(host.event(ejectId, QStringLiteral("clicked")));
    EXPECT_THAT(log, ElementsAre("status:didClose"));
    ASSERT_TRUE(runUntil([&] { return target->received.size() == 1; }));
    EXPECT_EQ(target->received[0].action, "ejectVolume:");

    ASSERT_TRUE(host.event(quitId, QStringLiteral("clicked")));
    ASSERT_TRUE(runUntil([&] { return target->received.size() == 2; }));
    EXPECT_EQ(target->received[1].action, "quit");

    // A disabled row does nothing.
    ASSERT_TRUE(host.event(headerId, QStringLiteral("clicked")));
    testsupport::drainPostedEvents();
    EXPECT_EQ(target->received.size(), 2u);
}

TEST_F(PlainMenuTest, AChangedCheckMarkIsAnnouncedAndTheRevisionOnlyGrows) {
    const auto before = host.layout();
    const uint firstRevision = host.lastRevision();
    // Heard before the answer: the tree's first announcement.
    host.layoutUpdates.clear();
    const int loginId = before->children[5].id;
    // A toggle that is off still reads as one: an empty box.
    EXPECT_EQ(before->children[5].properties.value("toggle-type").toString(), QStringLiteral("checkmark"));
    EXPECT_EQ(before->children[5].properties.value("toggle-state").toInt(), 0);

    // The action checks the row, as toggling launch at login does.
    target->received.clear();
    login->setState(platform::ControlState::on);
    loginChecked = true;
    ASSERT_TRUE(host.event(before->children[6].id, QStringLiteral("clicked")));
    ASSERT_TRUE(runUntil([&] { return !host.updatedProperties.isEmpty(); }));
    const auto& update = host.updatedProperties.constLast();
    EXPECT_EQ(update.id, loginId);
    EXPECT_EQ(update.properties.value("toggle-state").toInt(), 1);
    const auto after = host.layout();
    EXPECT_EQ(after->children[5].id, loginId);
    EXPECT_EQ(after->children[5].properties.value("toggle-state").toInt(), 1);

    // Unchecked again: the box is announced empty; a property a row no
    // longer has (the shortcut of the first row) is announced as removed.
    host.updatedProperties.clear();
    login->setState(platform::ControlState::off);
    loginChecked = false;
    connectHasShortcut = false;
    ASSERT_TRUE(host.event(0, QStringLiteral("opened")));
    ASSERT_TRUE(runUntil([&] { return !host.removedProperties.isEmpty(); }));
    EXPECT_EQ(host.removedProperties.constLast().id, before->children[0].id);
    EXPECT_EQ(host.removedProperties.constLast().names, QStringList{QStringLiteral("shortcut")});
    ASSERT_FALSE(host.updatedProperties.isEmpty());
    EXPECT_EQ(host.updatedProperties.constLast().id, loginId);
    EXPECT_EQ(host.updatedProperties.constLast().properties.value("toggle-state").toInt(), 0);

    // A rebuild that changes nothing is no new layout; a new row is one,
    // with a higher revision.
    EXPECT_TRUE(host.layoutUpdates.empty());
    shareMenu->addItem(platform::MenuItem::make("plan.txt", "openFile:"));
    shareMenu->update();
    ASSERT_TRUE(runUntil([&] { return !host.layoutUpdates.empty(); }));
    EXPECT_EQ(host.layoutUpdates.back().parent, after->children[3].id);
    EXPECT_GT(host.layoutUpdates.back().revision, firstRevision);
    const auto grown = host.layout(host.layoutUpdates.back().parent);
    EXPECT_THAT(childLabels(*grown), ElementsAre("my__share を取り出す", "---", "notes.txt", "plan.txt"));
    EXPECT_EQ(host.lastRevision(), host.layoutUpdates.back().revision);
}

// --- the utility's own status menu, on the in-memory platform ---

class StatusMenuExportTest : public ExportedMenuTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(exporter->isExported());
        headless::VirtualVolume volume;
        volume.path = "/Volumes/Share";
        volume.isLocal = false;
        volume.localizedName = "Share";
        platform.files().addVolume(volume);
        platform.files().addFile(headless::VirtualFile{"/Volumes/Share/Docs/plan.txt", false, {}, {}, {}});
        platform.files().addFile(headless::VirtualFile{"/Volumes/Share/notes.txt", false, {}, {}, {}});
        ServerStore::save({ServerEntry{"smb://nas/Music", "", true, false}});
        menu->setDelegate(delegate);
        delegate->rebuildMenu(*menu);
        exporter->setMenu(menu);
    }

    // Lets the in-memory listings finish, and the host hear of them.
    void finishListings() {
        platform.clock().drain();
        testsupport::drainPostedEvents();
    }

    const DBusMenuLayoutItem* shareNode(const DBusMenuLayoutItem& root) { return childLabelled(root, "Share"); }
    // Whether the host has heard a LayoutUpdated of menu `id`.
    bool announced(int id) const {
        return std::any_of(host.layoutUpdates.begin(), host.layoutUpdates.end(),
                           [&](const auto& update) { return update.parent == id; });
    }

    headless::HeadlessPlatform platform;
    std::shared_ptr<AppDelegate> delegate = std::make_shared<AppDelegate>();
    std::shared_ptr<platform::Menu> menu = std::make_shared<platform::Menu>();
};

TEST_F(StatusMenuExportTest, TheRowsOfTheStatusMenuWithTheEjectItemInsideTheSharesSubmenu) {
    const auto root = host.layout();
    ASSERT_TRUE(root);
    EXPECT_THAT(childLabels(*root),
                ElementsAre("サーバへ接続…", "---", "接続中のサーバ", "Share", "---", "お気に入りサーバー",
                            "Music  (nas)", "---", ::testing::_, "サーバー設定…", "ログイン時に起動", "---",
                            ::testing::_, ::testing::_, "---", ::testing::_, ::testing::_));
    const DBusMenuLayoutItem* share = shareNode(*root);
    ASSERT_NE(share, nullptr);
    EXPECT_THAT(childLabels(*share), ElementsAre("Share を取り出す", "---", "\u2026"));
    EXPECT_EQ(share->children[2].properties.value("enabled").toBool(), false);
    // The quit row keeps its key equivalent.
    EXPECT_EQ(qdbus_cast<DBusMenuShortcut>(root->children.constLast().properties.value("shortcut")),
              (DBusMenuShortcut{{QStringLiteral("Control"), QStringLiteral("q")}}));
}

TEST_F(StatusMenuExportTest, TheTopOpeningListsTheSharesAndTheirFoldersSoThatOpeningAShareChangesNothing) {
    platform.files().addFile(headless::VirtualFile{"/Volumes/Share/Docs/Old/draft.txt", false, {}, {}, {}});
    const int shareId = shareNode(*host.layout())->id;
    ASSERT_TRUE(host.event(0, QStringLiteral("opened")));
    finishListings();
    ASSERT_TRUE(runUntil([&] { return announced(shareId); }));
    auto root = host.layout();
    const DBusMenuLayoutItem* share = shareNode(*root);
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->id, shareId);
    EXPECT_THAT(childLabels(*share),
                ElementsAre("Share を取り出す", "---", "Finderで開く", "---", "Docs", "notes.txt"));
    // The folders of the share are there too, for hosts that never say a
    // submenu opened; the level below them is not listed yet.
    const int docsId = childLabelled(*share, "Docs")->id;
    EXPECT_THAT(childLabels(*host.layout(docsId)), ElementsAre("Finderで開く", "---", "Old", "plan.txt"));
    EXPECT_EQ(platform.files().listingCount("/Volumes/Share"), 1);
    EXPECT_EQ(platform.files().listingCount("/Volumes/Share/Docs"), 1);
    EXPECT_EQ(platform.files().listingCount("/Volumes/Share/Docs/Old"), 0);

    // Opening the share announces nothing: hosts that rebuild their menu at
    // each LayoutUpdated would close the submenu the user just opened.
    host.layoutUpdates.clear();
    ASSERT_TRUE(host.event(shareId, QStringLiteral("opened")));
    finishListings();
    EXPECT_TRUE(host.layoutUpdates.empty()) << host.layoutUpdates.front().parent;

    // Deeper, one level ahead of what is open: opening Docs lists Old; one
    // not listed yet when it opens shows the placeholder and is filled with
    // LayoutUpdated.
    platform.backgroundWork().setHeld(true);
    ASSERT_TRUE(host.event(docsId, QStringLiteral("opened")));
    EXPECT_EQ(platform.backgroundWork().pendingCount(), 1u);
    const int oldId = childLabelled(*host.layout(docsId), "Old")->id;
    ASSERT_TRUE(host.event(oldId, QStringLiteral("opened")));
    EXPECT_THAT(childLabels(*host.layout(oldId)), ElementsAre("\u2026"));
    platform.backgroundWork().setHeld(false);
    finishListings();
    ASSERT_TRUE(runUntil([&] { return announced(oldId); }));
    EXPECT_THAT(childLabels(*host.layout(oldId)), ElementsAre("Finderで開く", "---", "draft.txt"));
    EXPECT_EQ(platform.files().listingCount("/Volumes/Share"), 1);
    EXPECT_EQ(platform.files().listingCount("/Volumes/Share/Docs"), 1);
    EXPECT_EQ(platform.files().listingCount("/Volumes/Share/Docs/Old"), 1);
}

TEST_F(StatusMenuExportTest, ClickedMountsTheFavouriteEjectsTheShareAndQuits) {
    ASSERT_TRUE(host.event(0, QStringLiteral("opened")));
    finishListings();
    const auto root = host.layout();
    ASSERT_TRUE(host.event(childLabelled(*root, "Music  (nas)")->id, QStringLiteral("clicked")));
    ASSERT_TRUE(runUntil([&] { return !lanterra::testsupport::mountRequests(platform).empty(); }));
    EXPECT_EQ(lanterra::testsupport::describeMounts(platform), std::vector<std::string>{"smb://nas/Music"});

    ASSERT_TRUE(host.event(shareNode(*root)->children[0].id, QStringLiteral("clicked")));
    ASSERT_TRUE(runUntil([&] { return !platform.record().details("eject").empty(); }));
    EXPECT_THAT(platform.record().details("eject").front(), ::testing::StartsWith("file:///Volumes/Share"));

    ASSERT_TRUE(host.event(root->children.constLast().id, QStringLiteral("clicked")));
    ASSERT_TRUE(runUntil([&] { return !platform.record().details("terminate").empty(); }));
}

TEST_F(StatusMenuExportTest, LaunchAtLoginShowsItsNewCheckMarkAfterItIsClicked) {
    ASSERT_TRUE(host.event(0, QStringLiteral("opened")));
    const auto root = host.layout();
    const DBusMenuLayoutItem* login = childLabelled(*root, "ログイン時に起動");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->properties.value("toggle-state").toInt(), 0);
    ASSERT_TRUE(host.event(login->id, QStringLiteral("clicked")));
    ASSERT_TRUE(runUntil([&] { return !host.updatedProperties.isEmpty(); }));
    EXPECT_EQ(host.updatedProperties.constLast().id, login->id);
    EXPECT_EQ(host.updatedProperties.constLast().properties.value("toggle-state").toInt(), 1);
    EXPECT_EQ(platform.record().details("loginItem.register"), std::vector<std::string>{"ok"});
}

// --- a share that stops answering, for real ---

class StalledShareExportTest : public ExportedMenuTest {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "mounting the test file system needs root";
        ASSERT_TRUE(exporter->isExported());
        stalled = std::make_unique<testsupport::StallingShare>(directory.makeDirectory("Stalled"));
        working = std::make_unique<testsupport::StallingShare>(directory.makeDirectory("Working"));
        ASSERT_TRUE(stalled->mounted() && working->mounted()) << "the test file system did not mount";
        platform.fileManagerOverride = &fileManager;
        platform.workspaceOverride = &workspace;
        platform.shareMountingOverride = &workspace;
        platform.mainQueueOverride = &mainQueue;
        platform.backgroundWorkOverride = &pool;
        menu->setDelegate(delegate);
    }

    testsupport::TemporaryDirectory directory;
    headless::HeadlessPlatform base;
    headless::OverridingPlatform platform{base};
    LinuxFileManager fileManager{"/proc/self/mountinfo", nullptr};
    DesktopWorkspace workspace;
    QtMainQueue mainQueue;
    WorkerPool pool{mainQueue};
    std::shared_ptr<AppDelegate> delegate = std::make_shared<AppDelegate>();
    std::shared_ptr<platform::Menu> menu = std::make_shared<platform::Menu>();
    // Last, so they are unmounted first, released before anything that a
    // listing still on its way uses goes.
    std::unique_ptr<testsupport::StallingShare> stalled;
    std::unique_ptr<testsupport::StallingShare> working;
};

TEST_F(StalledShareExportTest, AStalledShareHoldsOnlyItsOwnSubmenuAtThePlaceholder) {
    ASSERT_TRUE(stalled->stall());
    testsupport::Watchdog watchdog(*stalled, std::chrono::seconds(60));
    exporter->setMenu(menu);

    ASSERT_TRUE(host.event(0, QStringLiteral("opened")));
    auto workingFilled = [&] {
        const auto root = host.layout();
        const DBusMenuLayoutItem* share = root ? childLabelled(*root, "Working") : nullptr;
        return share && childLabelled(*share, "Documents") != nullptr;
    };
    ASSERT_TRUE(runUntil(workingFilled, std::chrono::seconds(20)));
    auto root = host.layout();
    const DBusMenuLayoutItem* waiting = childLabelled(*root, "Stalled");
    ASSERT_NE(waiting, nullptr);
    EXPECT_THAT(childLabels(*waiting), ElementsAre("Stalled を取り出す", "---", "\u2026"));
    const DBusMenuLayoutItem* answering = childLabelled(*root, "Working");
    EXPECT_THAT(childLabels(*answering), ElementsAre("Working を取り出す", "---", opensInTheFileManager, "---",
                                                     "Documents", "notes.txt"));

    // Opening the working share lists its folder ahead of the pointer,
    // while the stalled share still holds its own lane.
    const int documentsId = childLabelled(*answering, "Documents")->id;
    ASSERT_TRUE(host.event(answering->id, QStringLiteral("opened")));
    ASSERT_TRUE(runUntil(
        [&] {
            const auto documents = host.layout(documentsId);
            return documents && childLabelled(*documents, "plan.txt") != nullptr;
        },
        std::chrono::seconds(20)));
    EXPECT_THAT(childLabels(*host.layout(waiting->id)), ElementsAre("Stalled を取り出す", "---", "\u2026"));

    // Released, the stalled share fills its submenu and says so.
    const int stalledId = waiting->id;
    host.layoutUpdates.clear();
    ASSERT_TRUE(stalled->release());
    ASSERT_TRUE(runUntil(
        [&] {
            return std::any_of(host.layoutUpdates.begin(), host.layoutUpdates.end(),
                               [&](const auto& update) { return update.parent == stalledId; });
        },
        std::chrono::seconds(20)));
    EXPECT_THAT(childLabels(*host.layout(stalledId)),
                ElementsAre("Stalled を取り出す", "---", opensInTheFileManager, "---", "Documents", "notes.txt"));
    EXPECT_FALSE(watchdog.disarm()) << "the main thread waited on the stalled share";
}

}  // namespace
}  // namespace lanterra::desktop
