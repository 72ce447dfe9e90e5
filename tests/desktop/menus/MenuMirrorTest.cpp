/*
 * Tests MenuMirror, which attaches a shared platform::Menu model to a QMenu and keeps the QMenu's
 * actions in step with the model's items, submenus and alternates. Each test builds a model,
 * mirrors it into a QMenu owned by the fixture, and drives it with popups, key and wheel events
 * sent straight to a chosen menu, and model updates. It then checks the visible actions, the
 * geometry, the calls made on menu delegates, and what reaches a RecordingTarget. Chosen actions
 * reach their target only from the event loop, so tests spin it with runUntil or drainPostedEvents
 * before checking.
 */
#include "platform/desktop/menus/MenuMirror.h"

#include <gtest/gtest.h>

#include <utility>

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QScreen>
#include <QWheelEvent>

#include "support/EventLoop.h"
#include "support/RecordingMenuDelegate.h"
#include "platform/desktop/runtime/QtRunLoop.h"

namespace lanterra::desktop {
namespace {

using platform::Menu;
using platform::MenuItem;
using testsupport::RecordingMenuDelegate;
using testsupport::RecordingTarget;

// The actions of `menu` a user can see, as their texts ("-" for a separator).
std::vector<std::string> visibleTexts(const QMenu& menu) {
    std::vector<std::string> texts;
    for (QAction* action : menu.actions()) {
        // Only visible actions count, so a hidden action is left out; the alternate tests rely on
        // this to see which row of a pair is showing.
        if (!action->isVisible()) continue;
        texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    }
    return texts;
}

// Sets only the name and a square size; items given one get a non-null action icon, and items
// given none keep a null one.
platform::Image image(const std::string& name, double side) {
    platform::Image image;
    image.name = name;
    image.size = {side, side};
    return image;
}

void pressKey(QMenu& menu, int key, Qt::KeyboardModifiers modifiers) {
    // Sent straight to the given menu rather than through focus, so the test picks which open menu
    // receives the key.
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(&menu, &event);
}

void releaseKey(QMenu& menu, int key, Qt::KeyboardModifiers modifiers) {
    // Callers pass the modifiers held before the key goes up, so releasing Alt carries
    // AltModifier.
    QKeyEvent event(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(&menu, &event);
}

class MenuMirrorTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Menus are hidden before deletion, and posted events are drained after, so work the menus
        // queued runs out here and not during the next test.
        for (auto* menu : menus_) {
            menu->hide();
            delete menu;
        }
        testsupport::drainPostedEvents();
    }

    // Shows `model` at (10, 10) and opens the submenu of its first item at
    // `submenuAt`, as the pointer resting on that item does.
    std::pair<QMenu*, QMenu*> showWithFirstSubmenu(const std::shared_ptr<Menu>& model, QPoint submenuAt) {
        QMenu* menu = mirror(model);
        menu->popup(QPoint(10, 10));
        // The submenu's QMenu exists once the parent is mirrored; only its actions wait until it
        // opens.
        QMenu* child = menu->actions()[0]->menu();
        child->popup(submenuAt);
        return {menu, child};
    }

    QMenu* mirror(const std::shared_ptr<Menu>& model) {
        auto* menu = new QMenu();
        menus_.push_back(menu);
        // The fixture keeps ownership of the QMenu and deletes it in TearDown; the mirror keeps
        // the model, which of(menu)->model() returns later.
        MenuMirror::attach(menu, model);
        return menu;
    }

    std::vector<std::string> log;
    // Collects each action delivered to it, with its sender; tests clear or read received.
    std::shared_ptr<RecordingTarget> target = std::make_shared<RecordingTarget>();

private:
    std::vector<QMenu*> menus_;
};

TEST_F(MenuMirrorTest, ShowsTheModelsItemsAsActions) {
    auto model = std::make_shared<Menu>("top");
    // In the action text the ampersand must come out doubled, or Qt takes it as a mnemonic marker
    // and doesn't show it.
    auto connect = MenuItem::make("Connect & Mount…", "connectToServer", "k");
    connect->setTarget(target);
    model->addItem(connect);
    model->addItem(MenuItem::separatorItem());
    auto header = MenuItem::make("Header");
    header->setEnabled(false);
    model->addItem(header);
    auto volume = MenuItem::make("Share");
    volume->setImage(image("folder-remote", 16));
    auto submenu = std::make_shared<Menu>();
    submenu->addItem(MenuItem::make("inside", "openFile:"));
    volume->setSubmenu(submenu);
    model->addItem(volume);
    auto login = MenuItem::make("Launch at Login", "toggleLoginItem");
    login->setState(platform::ControlState::on);
    model->addItem(login);
    auto noAction = MenuItem::make("No action");
    model->addItem(noAction);
    // A toggle that is off shows its empty box.
    auto unticked = MenuItem::make("Launch at Login, off", "toggleLoginItem");
    unticked->setState(platform::ControlState::off);
    model->addItem(unticked);
    // A file name of 255 bytes is shortened in the middle.
    model->addItem(MenuItem::make(std::string(200, 'a') + std::string(51, 'z') + ".pdf", "openFile:"));
    auto quit = MenuItem::make("Quit", "quit", "q");
    quit->setImage(image("system-shutdown", 13));
    model->addItem(quit);

    QMenu* menu = mirror(model);
    const auto actions = menu->actions();
    // Nine items give nine actions: the separator is an action too, and the submenu's item doesn't
    // add to this menu.
    ASSERT_EQ(actions.size(), 9);

    EXPECT_EQ(actions[0]->text(), QStringLiteral("Connect && Mount…"));
    EXPECT_TRUE(actions[0]->isEnabled());
    // The lower-case key "k" gives Ctrl+K with no Shift.
    EXPECT_EQ(actions[0]->shortcut().toString(QKeySequence::PortableText), QStringLiteral("Ctrl+K"));
    EXPECT_TRUE(actions[0]->isShortcutVisibleInContextMenu());
    EXPECT_FALSE(actions[0]->isCheckable());

    EXPECT_TRUE(actions[1]->isSeparator());

    EXPECT_EQ(actions[2]->text(), QStringLiteral("Header"));
    EXPECT_FALSE(actions[2]->isEnabled());

    ASSERT_NE(actions[3]->menu(), nullptr);
    EXPECT_TRUE(actions[3]->isEnabled());
    EXPECT_FALSE(actions[3]->icon().isNull());
    EXPECT_EQ(actions[3]->menu()->title(), QStringLiteral("Share"));
    // A submenu's actions are made when it opens.
    EXPECT_EQ(visibleTexts(*actions[3]->menu()), std::vector<std::string>{});
    actions[3]->menu()->popup(QPoint(100, 10));
    EXPECT_EQ(visibleTexts(*actions[3]->menu()), std::vector<std::string>{"inside"});
    actions[3]->menu()->hide();
    // The submenu's mirror holds the same Menu object that was set on the item.
    EXPECT_EQ(MenuMirror::of(actions[3]->menu())->model(), submenu);

    EXPECT_TRUE(actions[4]->isCheckable());
    EXPECT_TRUE(actions[4]->isChecked());

    // Neither an action nor a submenu: nothing to choose.
    EXPECT_FALSE(actions[5]->isEnabled());
    EXPECT_FALSE(actions[5]->isCheckable());

    EXPECT_TRUE(actions[6]->isCheckable());
    EXPECT_FALSE(actions[6]->isChecked());

    EXPECT_EQ(actions[7]->text().toStdString(), std::string(30, 'a') + "\u2026" + std::string(25, 'z') + ".pdf");

    EXPECT_FALSE(actions[8]->icon().isNull());
    EXPECT_EQ(actions[8]->shortcut().toString(QKeySequence::PortableText), QStringLiteral("Ctrl+Q"));
    // The header was given no image, so its icon stays null, unlike Share and Quit.
    EXPECT_TRUE(actions[2]->icon().isNull());

    auto* mirrorOfMenu = MenuMirror::of(menu);
    ASSERT_NE(mirrorOfMenu, nullptr);
    // The mirror maps both ways between model items and actions.
    EXPECT_EQ(mirrorOfMenu->itemFor(actions[8]), quit);
    EXPECT_EQ(mirrorOfMenu->actionFor(*connect), actions[0]);
}

TEST_F(MenuMirrorTest, TitlesShowControlCharactersAsReplacementsNotAsLayout) {
    struct Case {
        std::string title;
        std::string shown;
    };
    // Each control character, line or paragraph separator and bidirectional formatting mark
    // becomes one U+FFFD, a tab becomes a space, and an ampersand is doubled; a zero-width joiner
    // between two emoji stays.
    const Case cases[] = {
        {"Tab\tand & ampersand", "Tab and && ampersand"},
        {"report\nQuit", "report\uFFFDQuit"},
        {"a\r\x1B[31mb\x7F", "a\uFFFD\uFFFD[31mb\uFFFD"},
        // C1 controls, NEL among them.
        {"next\u0085line\u009B", "next\uFFFDline\uFFFD"},
        {"line\u2028separator\u2029paragraph", "line\uFFFDseparator\uFFFDparagraph"},
        // A right-to-left override would show "invoice_exe.pdf" as "invoice_fdp.exe".
        {"invoice_\u202Efdp.exe", "invoice_\uFFFDfdp.exe"},
        {"\u202A\u202B\u202C\u202D|\u2066\u2067\u2068\u2069|\u200E\u200F\u061C",
         "\uFFFD\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD"},
        // Letters of right-to-left scripts and other marks stay; a joiner
        // that joins nothing and a zero-width space do not.
        {"\u05E9\u05DC\u05D5\u05DD \u200D \u00A0\u00E9", "\u05E9\u05DC\u05D5\u05DD \uFFFD \u00A0\u00E9"},
        {"pay\u200Bpal \U0001F468\u200D\U0001F469", "pay\uFFFDpal \U0001F468\u200D\U0001F469"},
    };
    auto model = std::make_shared<Menu>("top");
    for (const auto& c : cases) model->addItem(MenuItem::make(c.title, "openFile:"));
    // A submenu takes its title from its item's text.
    auto folder = MenuItem::make("Folder\nQuit");
    folder->setSubmenu(std::make_shared<Menu>());
    model->addItem(folder);

    QMenu* menu = mirror(model);
    const auto actions = menu->actions();
    // One action per case, plus the submenu item at the end.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(cases)) + 1);
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        EXPECT_EQ(actions[static_cast<qsizetype>(index)]->text().toStdString(), cases[index].shown)
            << "case " << index;
    }
    ASSERT_NE(actions.back()->menu(), nullptr);
    // A submenu's title gets the same replacements as action text.
    EXPECT_EQ(actions.back()->menu()->title().toStdString(), "Folder\uFFFDQuit");
}

// Alt alone swaps the alternates in (the menu contract); the keys are
// followed as they go down and up.
TEST_F(MenuMirrorTest, AlternatesFollowEachModifierPressedAndLetGo) {
    auto model = std::make_shared<Menu>("top");
    auto volumeA = MenuItem::make("a");
    volumeA->setSubmenu(std::make_shared<Menu>("a-dir"));
    auto ejectA = MenuItem::make("a を取り出す", "ejectVolume:");
    ejectA->setKeyEquivalentModifierMask(platform::ModifierFlags::option);
    ejectA->setAlternate(true);
    auto other = MenuItem::make("other", "quit");
    auto volumeB = MenuItem::make("B");
    volumeB->setSubmenu(std::make_shared<Menu>("b-dir"));
    auto ejectB = MenuItem::make("B を取り出す", "ejectVolume:");
    ejectB->setKeyEquivalentModifierMask(platform::ModifierFlags::option);
    ejectB->setAlternate(true);
    // Each alternate comes right after the item it stands in for, so three rows show whichever set
    // is in.
    for (const auto& item : {volumeA, ejectA, other, volumeB, ejectB}) model->addItem(item);

    QMenu* menu = mirror(model);
    menu->popup(QPoint(10, 10));
    ASSERT_TRUE(menu->isVisible());
    const std::vector<std::string> plain{"a", "other", "B"};
    const std::vector<std::string> withAlt{"a を取り出す", "other", "B を取り出す"};
    // These events carry the modifiers held before the key, so the swap here comes from Alt going
    // down, not from the modifiers field.
    pressKey(*menu, Qt::Key_Alt, Qt::NoModifier);
    ASSERT_EQ(visibleTexts(*menu), withAlt);

    // Another modifier added: the Option-only alternates no longer match.
    pressKey(*menu, Qt::Key_Shift, Qt::AltModifier);
    EXPECT_EQ(visibleTexts(*menu), plain);
    // The release still lists Shift among the held keys, yet the alternates return: what counts is
    // the key going up.
    releaseKey(*menu, Qt::Key_Shift, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(visibleTexts(*menu), withAlt);

    releaseKey(*menu, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(visibleTexts(*menu), plain);
}

TEST_F(MenuMirrorTest, AlternatesInAnOpenSubmenuFollowTheKeysToo) {
    auto model = std::make_shared<Menu>("top");
    auto parent = MenuItem::make("parent");
    auto submenu = std::make_shared<Menu>("sub");
    submenu->addItem(MenuItem::make("open", "openFile:"));
    auto alternate = MenuItem::make("reveal", "openFile:");
    alternate->setKeyEquivalentModifierMask(platform::ModifierFlags::option);
    alternate->setAlternate(true);
    submenu->addItem(alternate);
    parent->setSubmenu(submenu);
    model->addItem(parent);

    auto [menu, child] = showWithFirstSubmenu(model, QPoint(100, 10));
    EXPECT_EQ(visibleTexts(*child), std::vector<std::string>{"open"});
    // The key reaches whichever menu is the active popup.
    pressKey(*child, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(visibleTexts(*child), std::vector<std::string>{"reveal"});
    // Released on the parent rather than the submenu, and the submenu still swaps back, so the
    // menu receiving the release doesn't limit which open menu follows it.
    releaseKey(*menu, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(visibleTexts(*child), std::vector<std::string>{"open"});
}

// An open menu shows an update at once (the menu contract); a closed one
// keeps its actions until it opens again.
TEST_F(MenuMirrorTest, UpdateRebuildsNothingOnceTheMenuIsClosed) {
    auto model = std::make_shared<Menu>("dir");
    model->addItem(MenuItem::make("…"));
    QMenu* menu = mirror(model);
    menu->popup(QPoint(10, 10));
    ASSERT_TRUE(menu->isVisible());
    model->removeAllItems();
    model->addItem(MenuItem::make("report.pdf", "openFile:"));
    // Applied while the menu is open, this update shows report.pdf at once.
    model->update();
    menu->hide();

    model->addItem(MenuItem::make("late", "openFile:"));
    model->update();
    // The actions stay those of the last update made while open; "late" waits for the next
    // opening.
    EXPECT_EQ(visibleTexts(*menu), (std::vector<std::string>{"report.pdf"}));
}

// The way a folder's submenu fills itself: it opens with a placeholder, a
// run-loop timer started in menuWillOpen lists the folder while the submenu
// stays open, and update() shows the listing at once.
TEST_F(MenuMirrorTest, ATimerStartedWhenASubmenuOpensCanFillItWhileItIsOpen) {
    class DwellingDelegate : public platform::MenuDelegate {
    public:
        explicit DwellingDelegate(QtRunLoop& runLoop) : runLoop_(runLoop) {}
        // Called as the menu opens: until the listing has come in, the menu is reset to a lone
        // placeholder.
        void menuNeedsUpdate(Menu& menu) override {
            if (loaded) return;
            menu.removeAllItems();
            menu.addItem(MenuItem::make("…"));
        }
        void menuWillOpen(Menu& menu) override {
            if (loaded) return;
            std::weak_ptr<Menu> weakMenu = menu.shared_from_this();
            // A timer 0.02 s out; the weak pointer makes the callback do nothing if the model is
            // gone by the time it fires.
            timer = runLoop_.addTimer(0.02, false, [this, weakMenu](platform::Timer&) {
                auto directory = weakMenu.lock();
                if (!directory) return;
                loaded = true;
                directory->removeAllItems();
                directory->addItem(MenuItem::make("Open in Files", "openFile:"));
                directory->addItem(MenuItem::separatorItem());
                directory->addItem(MenuItem::make("notes.txt", "openFile:"));
                // update() on a submenu that is still open shows the listing at once, which is
                // what the test waits for.
                directory->update();
            });
        }
        void menuDidClose(Menu&) override {
            // Closing cancels a pending listing, so it can't fill a menu that is no longer shown.
            if (timer) timer->invalidate();
        }
        bool loaded = false;
        std::shared_ptr<platform::Timer> timer;

    private:
        QtRunLoop& runLoop_;
    };

    QtRunLoop runLoop;
    auto model = std::make_shared<Menu>("top");
    auto folder = MenuItem::make("Share");
    auto submenu = std::make_shared<Menu>();
    auto delegate = std::make_shared<DwellingDelegate>(runLoop);
    submenu->setDelegate(delegate);
    folder->setSubmenu(submenu);
    model->addItem(folder);

    auto [menu, child] = showWithFirstSubmenu(model, QPoint(100, 10));
    EXPECT_EQ(visibleTexts(*child), std::vector<std::string>{"…"});

    // runUntil spins the event loop, which fires the QtRunLoop timer, until loaded turns true, and
    // returns false if it never does.
    ASSERT_TRUE(testsupport::runUntil([&] { return delegate->loaded; }));
    EXPECT_TRUE(child->isVisible());
    EXPECT_EQ(visibleTexts(*child), (std::vector<std::string>{"Open in Files", "-", "notes.txt"}));
}

TEST_F(MenuMirrorTest, ASubmenuLeftOfItsParentGrowsLeftwardsWhenItFills) {
    auto model = std::make_shared<Menu>("top");
    auto folder = MenuItem::make("Share");
    auto submenu = std::make_shared<Menu>();
    submenu->addItem(MenuItem::make("…"));
    folder->setSubmenu(submenu);
    model->addItem(folder);

    QMenu* menu = mirror(model);
    menu->popup(QPoint(500, 10));
    QMenu* child = menu->actions()[0]->menu();
    // Opened to the left of its parent, as next to the screen's right edge.
    child->popup(QPoint(10, 10));
    // Moved so its right edge meets the parent's left edge, as when it opens on the parent's left.
    child->move(menu->geometry().left() - child->width(), 10);
    ASSERT_LE(child->geometry().right(), menu->geometry().left());
    const int narrowWidth = child->width();

    submenu->removeAllItems();
    submenu->addItem(MenuItem::make("a file with a name far wider than the placeholder was.txt", "openFile:"));
    // Filled while open, it gets wider; the checks below need its right edge to stay at or left of
    // the parent's left edge, so it grows leftwards instead of covering the parent.
    submenu->update();

    EXPECT_GT(child->width(), narrowWidth);
    EXPECT_LE(child->geometry().right(), menu->geometry().left()) << "the submenu covers its parent";
}

TEST_F(MenuMirrorTest, ASubmenuBelowOneThatOpenedLeftwardsOpensLeftwardsToo) {
    // A share's submenu opened to the left of the status menu, next to the
    // screen's right edge; a folder's submenu inside it opens where QMenu
    // puts it, to the right of its parent: over the status menu.
    struct Case {
        int shareLeft;
        bool roomOnTheLeft;
    };
    // At shareLeft 300 there is room left of the share's submenu; at 0 there is none, so the
    // folder's submenu has to stay on its right.
    for (const Case& c : {Case{300, true}, Case{0, false}}) {
        SCOPED_TRACE(c.shareLeft);
        auto model = std::make_shared<Menu>("top");
        auto share = MenuItem::make("Share");
        auto shareMenu = std::make_shared<Menu>();
        auto folder = MenuItem::make("Documents");
        auto folderMenu = std::make_shared<Menu>();
        folderMenu->addItem(MenuItem::make("a report with a long name.pdf", "openFile:"));
        folder->setSubmenu(folderMenu);
        shareMenu->addItem(folder);
        share->setSubmenu(shareMenu);
        model->addItem(share);

        QMenu* menu = mirror(model);
        // Far enough right for the share's submenu to open on its left.
        menu->popup(QPoint(c.shareLeft + 400, 10));
        // Each submenu as its parent has made it on opening.
        QMenu* child = menu->actions()[0]->menu();
        child->popup(QPoint(c.shareLeft, 10));
        QMenu* grandchild = child->actions()[0]->menu();
        ASSERT_LE(child->geometry().right(), menu->geometry().left());
        // Placed just right of its parent, as QMenu would put it; the checks below show where it
        // ends up.
        grandchild->popup(QPoint(child->geometry().right() + 1, 10));

        if (c.roomOnTheLeft) {
            EXPECT_LE(grandchild->geometry().right(), child->geometry().left()) << "it covers the menus above";
        } else {
            EXPECT_GE(grandchild->geometry().left(), child->geometry().right()) << "no room on the left";
        }
        grandchild->hide();
        child->hide();
        menu->hide();
    }
}

TEST_F(MenuMirrorTest, HoldingAltClosesTheOpenSubmenuOfTheItemItSwapsOut) {
    auto model = std::make_shared<Menu>("top");
    auto volume = MenuItem::make("Share");
    auto submenu = std::make_shared<Menu>();
    submenu->addItem(MenuItem::make("notes.txt", "openFile:"));
    volume->setSubmenu(submenu);
    auto eject = MenuItem::make("Share を取り出す", "ejectVolume:");
    eject->setKeyEquivalentModifierMask(platform::ModifierFlags::option);
    eject->setAlternate(true);
    model->addItem(volume);
    model->addItem(eject);

    auto [menu, child] = showWithFirstSubmenu(model, QPoint(200, 10));
    ASSERT_TRUE(child->isVisible());

    // Alt swaps Share for its eject alternate, so Share's open submenu would hang off a hidden
    // row; it is closed.
    pressKey(*menu, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(visibleTexts(*menu), std::vector<std::string>{"Share を取り出す"});
    EXPECT_FALSE(child->isVisible());
}

TEST_F(MenuMirrorTest, RebuildingAMenuClosesItsOpenSubmenuAndTellsItsDelegate) {
    auto model = std::make_shared<Menu>("top");
    auto submenu = std::make_shared<Menu>("sub");
    auto delegate = std::make_shared<RecordingMenuDelegate>(log);
    submenu->setDelegate(delegate);
    auto parent = MenuItem::make("folder");
    parent->setSubmenu(submenu);
    model->addItem(parent);

    auto [menu, child] = showWithFirstSubmenu(model, QPoint(100, 10));
    // The delegate calls made by opening are dropped, so only what update() causes is checked.
    log.clear();

    // Rebuilding the parent replaces its actions; the open submenu goes with them and its delegate
    // gets didClose, while the parent stays open.
    model->update();
    EXPECT_EQ(log, std::vector<std::string>{"sub:didClose"});
    EXPECT_NE(menu->actions()[0]->menu(), child) << "a fresh submenu is made from the model";
    EXPECT_TRUE(menu->isVisible());
}

// Chosen while the menu is open, the item's action reaches its target from
// the event loop, not from inside the menu.
TEST_F(MenuMirrorTest, ChoosingAnActionSendsTheItemsActionFromTheEventLoopAfterClosing) {
    auto model = std::make_shared<Menu>("top");
    auto item = MenuItem::make("report.pdf", "openFile:");
    item->setTarget(target);
    model->addItem(item);

    QMenu* menu = mirror(model);
    menu->popup(QPoint(10, 10));
    // As a shortcut does while the menu is open.
    menu->actions()[0]->trigger();
    // The menu closes on triggering, but nothing has reached the target yet.
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(target->received.empty()) << "delivered from the event loop, not inside the menu";

    ASSERT_TRUE(testsupport::runUntil([&] { return !target->received.empty(); }));
    ASSERT_EQ(target->received.size(), 1u);
    EXPECT_EQ(target->received[0].action, "openFile:");
}

TEST_F(MenuMirrorTest, AnItemChosenAfterItsMenuWasRebuiltStillReachesItsTarget) {
    auto model = std::make_shared<Menu>("top");
    auto item = MenuItem::make("Quit", "quit");
    item->setTarget(target);
    model->addItem(item);
    QMenu* menu = mirror(model);
    QAction* action = menu->actions()[0];

    // The item is removed from the model and the test's reference dropped before delivery, and the
    // action still arrives: a pending delivery doesn't need the item to still be in the model or
    // held here.
    action->trigger();
    // The item leaves the model before the action is delivered.
    model->removeAllItems();
    item.reset();
    MenuMirror::of(menu)->rebuild();

    ASSERT_TRUE(testsupport::runUntil([&] { return !target->received.empty(); }));
    EXPECT_EQ(target->received[0].action, "quit");
}

// A folder's submenu as the program fills it: "Open in Files", the files
// with their icons, and the overflow item at the end.
std::shared_ptr<Menu> directoryMenu(int files, const std::shared_ptr<RecordingTarget>& target) {
    // With files = 400 that is 404 items: Open in Files, a separator, 400 files, a separator and
    // the overflow item.
    auto menu = std::make_shared<Menu>();
    menu->addItem(MenuItem::make("Open in Files", "openFile:"));
    menu->addItem(MenuItem::separatorItem());
    for (int index = 0; index < files; ++index) {
        auto file = MenuItem::make("file " + std::to_string(index) + ".txt", "openFile:");
        file->setImage(image("text-plain", 16));
        file->setTarget(target);
        menu->addItem(file);
    }
    menu->addItem(MenuItem::separatorItem());
    auto overflow = MenuItem::make("…他 100 件（Finderで開く）", "openFile:");
    overflow->setTarget(target);
    menu->addItem(overflow);
    return menu;
}

TEST_F(MenuMirrorTest, AMenuTallerThanTheScreenScrollsInOneColumnAndItsLastItemIsReachedByKeys) {
    auto model = std::make_shared<Menu>("top");
    auto share = MenuItem::make("Share");
    auto submenu = directoryMenu(400, target);
    share->setSubmenu(submenu);
    model->addItem(share);

    auto [menu, child] = showWithFirstSubmenu(model, QPoint(100, 10));
    const QRect screen = child->screen()->availableGeometry();
    ASSERT_TRUE(child->isVisible());
    // The 404 rows are kept within the available screen area rather than running past it.
    EXPECT_TRUE(screen.contains(child->geometry())) << "the submenu runs off the screen";
    const auto actions = child->actions();
    ASSERT_EQ(actions.size(), 404);
    // Each action sits at the first action's x, so all rows are in one column.
    for (QAction* action : actions)
        ASSERT_EQ(child->actionGeometry(action).x(), child->actionGeometry(actions[0]).x())
            << action->text().toStdString() << " is in a second column";

    // Down from the top, one item at a time, to the overflow item: the
    // selection stays in view all the way.
    QAction* overflow = actions.back();
    // 500 presses is more than the 404 actions, so the loop ends even if the selection never
    // reaches the overflow item.
    for (int presses = 0; child->activeAction() != overflow && presses < 500; ++presses) {
        pressKey(*child, Qt::Key_Down, Qt::NoModifier);
        ASSERT_TRUE(child->rect().contains(child->actionGeometry(child->activeAction()).center()))
            << child->activeAction()->text().toStdString() << " is selected out of view";
    }
    ASSERT_EQ(child->activeAction(), overflow);
    // actions[2] is the first file; with the selection at the end, it must have scrolled out of
    // view.
    EXPECT_FALSE(child->rect().contains(child->actionGeometry(actions[2]))) << "the menu did not scroll";

    pressKey(*child, Qt::Key_Return, Qt::NoModifier);
    ASSERT_TRUE(testsupport::runUntil([&] { return !target->received.empty(); }));
    // The sender is the model's last item, the overflow, so Return reached the item behind the
    // selected action.
    EXPECT_EQ(target->received[0].sender, submenu->items().back().get());
}

TEST_F(MenuMirrorTest, TheWheelScrollsATallMenu) {
    QMenu* menu = mirror(directoryMenu(400, target));
    menu->popup(QPoint(10, 10));
    ASSERT_TRUE(menu->isVisible());
    QAction* first = menu->actions()[0];
    const int top = menu->actionGeometry(first).top();

    const QPointF inside(menu->width() / 2.0, menu->height() / 2.0);
    // An angle delta of -120 is one wheel notch toward the user, which scrolls the content down,
    // so the first action must move up.
    QWheelEvent wheel(inside, menu->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(menu, &wheel);
    EXPECT_LT(menu->actionGeometry(first).top(), top);
}

TEST_F(MenuMirrorTest, AMenuKeepsItsWidthAndStaysOnScreenWhileAltSwapsItsItems) {
    auto model = std::make_shared<Menu>("top");
    auto volume = MenuItem::make("a");
    volume->setSubmenu(std::make_shared<Menu>());
    auto eject = MenuItem::make("a を取り出す, with a title far wider than the volume's own", "ejectVolume:");
    eject->setKeyEquivalentModifierMask(platform::ModifierFlags::option);
    eject->setAlternate(true);
    model->addItem(volume);
    model->addItem(eject);
    model->addItem(MenuItem::make("Quit", "quit", "q"));

    QMenu* menu = mirror(model);
    // Where a tray at the screen's right edge opens it.
    const QRect screen = menu->screen()->availableGeometry();
    // Opened two pixels inside the screen's right edge; the menu has to stay fully on screen.
    menu->popup(QPoint(screen.right() - 2, screen.top() + 2));
    ASSERT_TRUE(menu->isVisible());
    const QRect plain = menu->geometry();
    EXPECT_TRUE(screen.contains(plain));

    // The eject alternate is much wider than "a", yet the geometry doesn't change: the menu was
    // already as wide as its alternates when it opened.
    pressKey(*menu, Qt::Key_Alt, Qt::NoModifier);
    ASSERT_EQ(visibleTexts(*menu).front(), eject->title());
    EXPECT_EQ(menu->geometry(), plain);
    releaseKey(*menu, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(menu->geometry(), plain);
}

// The status menu is rebuilt at every opening, mostly with the same rows:
// each opening is as wide as its own rows with their alternates.
TEST_F(MenuMirrorTest, EachOpeningIsAsWideAsItsOwnAlternates) {
    auto model = std::make_shared<Menu>("top");
    QMenu* menu = mirror(model);
    // Rebuilds the same three rows with the given eject title, opens the menu, checks that Alt
    // leaves the geometry alone, and returns the plain width.
    auto openWithEjectTitled = [&](const std::string& title) {
        model->removeAllItems();
        auto volume = MenuItem::make("a");
        volume->setSubmenu(std::make_shared<Menu>());
        auto eject = MenuItem::make(title, "ejectVolume:");
        eject->setKeyEquivalentModifierMask(platform::ModifierFlags::option);
        eject->setAlternate(true);
        model->addItem(volume);
        model->addItem(eject);
        model->addItem(MenuItem::make("Quit", "quit", "q"));
        menu->popup(QPoint(10, 10));
        EXPECT_TRUE(menu->isVisible());
        const QRect plain = menu->geometry();
        pressKey(*menu, Qt::Key_Alt, Qt::NoModifier);
        EXPECT_EQ(visibleTexts(*menu).front(), title);
        EXPECT_EQ(menu->geometry(), plain) << title;
        releaseKey(*menu, Qt::Key_Alt, Qt::AltModifier);
        EXPECT_EQ(menu->geometry(), plain) << title;
        menu->hide();
        return plain.width();
    };

    const int narrow = openWithEjectTitled("a を取り出す");
    EXPECT_EQ(openWithEjectTitled("a を取り出す"), narrow);
    const int wide = openWithEjectTitled("a を取り出す, with a title far wider than the volume's own");
    EXPECT_GT(wide, narrow);
    // Back to the short title, the width drops back to narrow, so a wider earlier opening leaves
    // no width behind.
    EXPECT_EQ(openWithEjectTitled("a を取り出す"), narrow);
}

TEST_F(MenuMirrorTest, KeyEquivalentsChooseTheirItemsWhileTheMenusAreOpen) {
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* chosen;  // nullptr: nothing is chosen and the menus stay open
    };
    // Upper-case R needs Ctrl+Shift, so Ctrl+R alone chooses nothing. Alt does not stand in for
    // the command flag. Disabled items and plain letters choose nothing. Items in a submenu that
    // was never opened still answer their shortcuts unless disabled.
    const Case cases[] = {
        {"ctrl-k", Qt::Key_K, Qt::ControlModifier, "connectToServer"},
        {"ctrl-q", Qt::Key_Q, Qt::ControlModifier, "quit"},
        {"ctrl-shift-r", Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier, "restartApp"},
        {"ctrl-r-without-shift", Qt::Key_R, Qt::ControlModifier, nullptr},
        {"alt-q", Qt::Key_Q, Qt::AltModifier, nullptr},
        {"disabled-item", Qt::Key_D, Qt::ControlModifier, nullptr},
        {"plain-letter", Qt::Key_Q, Qt::NoModifier, nullptr},
        {"ctrl-e-in-a-submenu-never-opened", Qt::Key_E, Qt::ControlModifier, "ejectShare"},
        {"ctrl-g-disabled-in-a-submenu-never-opened", Qt::Key_G, Qt::ControlModifier, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        target->received.clear();
        auto model = std::make_shared<Menu>("top");
        auto connect = MenuItem::make("Connect…", "connectToServer", "k");
        auto folder = MenuItem::make("Share");
        auto submenu = std::make_shared<Menu>();
        submenu->addItem(MenuItem::make("notes.txt", "openFile:"));
        folder->setSubmenu(submenu);
        auto disabled = MenuItem::make("Disabled", "disabledAction", "d");
        disabled->setEnabled(false);
        auto restart = MenuItem::make("Restart", "restartApp", "R");
        auto quit = MenuItem::make("Quit", "quit", "q");
        auto otherShare = MenuItem::make("Other share");
        auto otherSubmenu = std::make_shared<Menu>();
        auto eject = MenuItem::make("Eject", "ejectShare", "e");
        auto gone = MenuItem::make("Gone", "goneAction", "g");
        gone->setEnabled(false);
        otherSubmenu->addItem(eject);
        otherSubmenu->addItem(gone);
        otherShare->setSubmenu(otherSubmenu);
        for (const auto& item : {connect, disabled, restart, quit, eject, gone}) item->setTarget(target);
        for (const auto& item : {folder, connect, disabled, restart, quit, otherShare}) model->addItem(item);

        // Pressed while a submenu is the active menu.
        auto [menu, child] = showWithFirstSubmenu(model, QPoint(200, 10));
        // The child is Share's submenu, so the key arrives at a menu that holds none of the
        // shortcut items.
        pressKey(*child, c.key, c.modifiers);
        if (c.chosen) {
            // A choice closes the whole chain, the top menu included.
            EXPECT_FALSE(menu->isVisible());
            ASSERT_TRUE(testsupport::runUntil([&] { return !target->received.empty(); }));
            EXPECT_EQ(target->received[0].action, c.chosen);
        } else {
            // Drained first, so any delivery that had been posted would show up in received.
            testsupport::drainPostedEvents();
            EXPECT_TRUE(menu->isVisible());
            EXPECT_TRUE(target->received.empty());
        }
        menu->hide();
    }
}

TEST_F(MenuMirrorTest, ASubmenuFilledWhileOpenStaysItsParentsOpenSubmenuAndTellsItsDelegateNothing) {
    auto model = std::make_shared<Menu>("top");
    auto share = MenuItem::make("Share");
    auto submenu = std::make_shared<Menu>("sub");
    auto delegate = std::make_shared<RecordingMenuDelegate>(log);
    submenu->setDelegate(delegate);
    submenu->addItem(MenuItem::make("…"));
    share->setSubmenu(submenu);
    model->addItem(share);

    QMenu* menu = mirror(model);
    menu->popup(QPoint(10, 10));
    // Opened by its parent, as the pointer resting on the item does.
    menu->setActiveAction(menu->actions()[0]);
    QMenu* child = menu->actions()[0]->menu();
    ASSERT_TRUE(child->isVisible());
    // Opening through the parent gives the delegate needsUpdate, then willOpen.
    ASSERT_EQ(log, (std::vector<std::string>{"sub:needsUpdate", "sub:willOpen"}));
    log.clear();

    auto filled = directoryMenu(300, target);
    submenu->removeAllItems();
    for (const auto& item : filled->items()) submenu->addItem(item);
    // Filling the open submenu from 1 item to 304 makes no delegate call, unlike rebuilding its
    // parent.
    submenu->update();

    EXPECT_EQ(log, std::vector<std::string>{});
    ASSERT_TRUE(child->isVisible());
    // 300 files, Open in Files, two separators and the overflow item: 304.
    EXPECT_EQ(child->actions().size(), 304);
    EXPECT_TRUE(child->screen()->availableGeometry().contains(child->geometry()));
    // Its left edge may sit at most 8 px left of the parent's right edge.
    EXPECT_GE(child->geometry().left(), menu->geometry().right() - 8) << "not next to its parent";
    // The parent still knows it as its open submenu: Left goes back to it.
    pressKey(*child, Qt::Key_Left, Qt::NoModifier);
    EXPECT_FALSE(child->isVisible());
    EXPECT_TRUE(menu->isVisible());
    // Leaving through the parent gives the delegate its only call since the fill: didClose.
    EXPECT_EQ(log, std::vector<std::string>{"sub:didClose"});
}

}  // namespace
}  // namespace lanterra::desktop
