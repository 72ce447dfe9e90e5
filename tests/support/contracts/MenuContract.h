#pragma once

// What every implementation that shows model menus (platform::Menu) does
// with them, as typed tests. Instantiated once per implementation with a
// driver that stands in for the user's eyes and hands:
//
//   struct Driver {
//       void open(platform::Menu&);            // a top-level menu, as a click on the status item
//       void openSubmenu(platform::MenuItem&); // the pointer resting on an item of an open menu
//       void close(platform::Menu&);           // an open menu, as Escape or a click elsewhere
//       void choose(platform::MenuItem&);      // a click on an item of an open menu
//       void settle();                         // lets what follows a choice happen
//       void holdOption(bool held);            // Option (Alt) pressed or let go, menus open
//       bool isOpen(const platform::Menu&);
//       // What the user sees in an open menu, each entry as describeShown()
//       // writes it.
//       std::vector<std::string> shown(const platform::Menu&);
//   };

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/menus/Menu.h"
#include "platform/menus/MenuDelegate.h"
#include "platform/menus/MenuItem.h"

namespace lanterra::testsupport {

// How a shown menu entry reads in these tests: "-" for a separator, the
// title otherwise, in parentheses when it cannot be chosen, after "[x] " or
// "[ ] " when it is a toggle that is on or off, and before " >" when it
// opens a submenu.
enum class ShownCheck { none, off, on };
inline std::string describeShown(const std::string& title, bool separator, bool enabled, ShownCheck check,
                                 bool submenu) {
    if (separator) return "-";
    std::string text = enabled ? title : "(" + title + ")";
    if (check == ShownCheck::on) text = "[x] " + text;
    if (check == ShownCheck::off) text = "[ ] " + text;
    if (submenu) text += " >";
    return text;
}

// A menu delegate and item target that writes what it hears into one
// journal, in order: "needsUpdate <menu>", "willOpen <menu>", "didClose
// <menu>", "<action> <sender's title>".
class MenuJournal final : public platform::MenuDelegate, public platform::Object {
public:
    std::vector<std::string> entries;

    void menuNeedsUpdate(platform::Menu& menu) override { entries.push_back("needsUpdate " + menu.title()); }
    void menuWillOpen(platform::Menu& menu) override { entries.push_back("willOpen " + menu.title()); }
    void menuDidClose(platform::Menu& menu) override { entries.push_back("didClose " + menu.title()); }
    bool performAction(const platform::Selector& action, platform::Object* sender) override {
        auto* item = dynamic_cast<platform::MenuItem*>(sender);
        entries.push_back(action + " " + (item ? item->title() : "?"));
        return true;
    }
};

template <class Driver>
class MenuContract : public ::testing::Test {
protected:
    // top: "Folder" > sub: "Inner" > deep: "Leaf" (openFile:)
    //      "Other"  > other: "Elsewhere" (openFile:)
    //      "Quit" (quit)
    MenuContract() {
        for (const auto& menu : {top, sub, deep, other}) menu->setDelegate(journal);
        folder->setSubmenu(sub);
        otherFolder->setSubmenu(other);
        inner->setSubmenu(deep);
        for (const auto& item : {leaf, elsewhere, quit}) item->setTarget(journal);
        top->addItem(folder);
        top->addItem(otherFolder);
        top->addItem(quit);
        sub->addItem(inner);
        deep->addItem(leaf);
        other->addItem(elsewhere);
    }
    ~MenuContract() override {
        if (driver.isOpen(*top)) driver.close(*top);
    }

    // Opens top, sub and deep, as the pointer walking down does, and then
    // forgets what the delegates heard.
    void openAllTheWayDown() {
        driver.open(*top);
        driver.openSubmenu(*folder);
        driver.openSubmenu(*inner);
        journal->entries.clear();
    }

    Driver driver;
    std::shared_ptr<MenuJournal> journal = std::make_shared<MenuJournal>();
    std::shared_ptr<platform::Menu> top = std::make_shared<platform::Menu>("top");
    std::shared_ptr<platform::Menu> sub = std::make_shared<platform::Menu>("sub");
    std::shared_ptr<platform::Menu> deep = std::make_shared<platform::Menu>("deep");
    std::shared_ptr<platform::Menu> other = std::make_shared<platform::Menu>("other");
    std::shared_ptr<platform::MenuItem> folder = platform::MenuItem::make("Folder");
    std::shared_ptr<platform::MenuItem> otherFolder = platform::MenuItem::make("Other");
    std::shared_ptr<platform::MenuItem> inner = platform::MenuItem::make("Inner");
    std::shared_ptr<platform::MenuItem> leaf = platform::MenuItem::make("Leaf", "openFile:");
    std::shared_ptr<platform::MenuItem> elsewhere = platform::MenuItem::make("Elsewhere", "openFile:");
    std::shared_ptr<platform::MenuItem> quit = platform::MenuItem::make("Quit", "quit", "q");
};

TYPED_TEST_SUITE_P(MenuContract);

TYPED_TEST_P(MenuContract, OpeningTellsTheDelegateNeedsUpdateThenWillOpenAndSubmenusOnlyAsTheyOpen) {
    this->driver.open(*this->top);
    EXPECT_EQ(this->journal->entries, (std::vector<std::string>{"needsUpdate top", "willOpen top"}))
        << "a submenu's delegate hears nothing before the submenu opens";
    EXPECT_EQ(this->driver.shown(*this->top), (std::vector<std::string>{"Folder >", "Other >", "Quit"}));

    this->driver.openSubmenu(*this->folder);
    this->driver.openSubmenu(*this->inner);

    EXPECT_EQ(this->journal->entries,
              (std::vector<std::string>{"needsUpdate top", "willOpen top", "needsUpdate sub", "willOpen sub",
                                        "needsUpdate deep", "willOpen deep"}));
    EXPECT_TRUE(this->driver.isOpen(*this->top));
    EXPECT_TRUE(this->driver.isOpen(*this->sub));
    EXPECT_TRUE(this->driver.isOpen(*this->deep));
    EXPECT_FALSE(this->driver.isOpen(*this->other));
    EXPECT_EQ(this->driver.shown(*this->deep), std::vector<std::string>{"Leaf"});
}

TYPED_TEST_P(MenuContract, ShowsTheVisibleItemsInOrderWithSeparatorsEnabledStateAndChecks) {
    using platform::MenuItem;
    auto menu = std::make_shared<platform::Menu>("settings");
    menu->addItem(MenuItem::make("Connect…", "connectToServer", "k"));
    menu->addItem(MenuItem::separatorItem());
    auto header = MenuItem::make("Favourites", "openFavorites");
    header->setEnabled(false);
    menu->addItem(header);
    auto share = MenuItem::make("Share");
    share->setSubmenu(std::make_shared<platform::Menu>("share"));
    menu->addItem(share);
    auto disabledShare = MenuItem::make("Gone");
    disabledShare->setSubmenu(std::make_shared<platform::Menu>("gone"));
    disabledShare->setEnabled(false);
    menu->addItem(disabledShare);
    menu->addItem(MenuItem::separatorItem());
    auto on = MenuItem::make("Launch at Login", "toggleLoginItem");
    on->setState(platform::ControlState::on);
    menu->addItem(on);
    auto off = MenuItem::make("Keep Mounted", "toggleKeepMounted");
    off->setState(platform::ControlState::off);
    menu->addItem(off);
    menu->addItem(MenuItem::make("Quit", "quit", "q"));

    this->driver.open(*menu);

    EXPECT_EQ(this->driver.shown(*menu),
              (std::vector<std::string>{"Connect…", "-", "(Favourites)", "Share >", "(Gone) >", "-",
                                        "[x] Launch at Login", "[ ] Keep Mounted", "Quit"}));
    this->driver.close(*menu);
}

TYPED_TEST_P(MenuContract, WhatTheDelegateFillsInBeforeEachOpeningIsWhatShows) {
    struct Filler final : platform::MenuDelegate {
        int openings = 0;
        void menuNeedsUpdate(platform::Menu& menu) override {
            menu.removeAllItems();
            menu.addItem(platform::MenuItem::make("opening " + std::to_string(++openings), "quit"));
        }
    };
    auto filler = std::make_shared<Filler>();
    auto menu = std::make_shared<platform::Menu>("status");
    menu->addItem(platform::MenuItem::make("stale", "quit"));
    menu->setDelegate(filler);

    this->driver.open(*menu);
    EXPECT_EQ(this->driver.shown(*menu), std::vector<std::string>{"opening 1"});
    this->driver.close(*menu);
    EXPECT_FALSE(this->driver.isOpen(*menu));
    this->driver.open(*menu);
    EXPECT_EQ(this->driver.shown(*menu), std::vector<std::string>{"opening 2"});
    this->driver.close(*menu);
}

TYPED_TEST_P(MenuContract, ClosingAMenuClosesItsOpenSubmenusDeepestFirst) {
    this->openAllTheWayDown();

    this->driver.close(*this->sub);
    EXPECT_EQ(this->journal->entries, (std::vector<std::string>{"didClose deep", "didClose sub"}));
    EXPECT_TRUE(this->driver.isOpen(*this->top));
    EXPECT_FALSE(this->driver.isOpen(*this->sub));
    EXPECT_FALSE(this->driver.isOpen(*this->deep));

    this->driver.openSubmenu(*this->folder);
    this->journal->entries.clear();
    this->driver.close(*this->top);
    EXPECT_EQ(this->journal->entries, (std::vector<std::string>{"didClose sub", "didClose top"}));
    EXPECT_FALSE(this->driver.isOpen(*this->top));
}

TYPED_TEST_P(MenuContract, OpeningAnotherSubmenuClosesTheOpenSiblingFirst) {
    this->openAllTheWayDown();

    this->driver.openSubmenu(*this->otherFolder);

    EXPECT_EQ(this->journal->entries, (std::vector<std::string>{"didClose deep", "didClose sub",
                                                                "needsUpdate other", "willOpen other"}));
    EXPECT_TRUE(this->driver.isOpen(*this->other));
    EXPECT_FALSE(this->driver.isOpen(*this->sub));
}

TYPED_TEST_P(MenuContract, ChoosingClosesEveryMenuDeepestFirstThenSendsTheActionWithTheItem) {
    this->openAllTheWayDown();

    this->driver.choose(*this->leaf);
    this->driver.settle();

    EXPECT_EQ(this->journal->entries,
              (std::vector<std::string>{"didClose deep", "didClose sub", "didClose top", "openFile: Leaf"}));
    EXPECT_FALSE(this->driver.isOpen(*this->top));
}

TYPED_TEST_P(MenuContract, ChoosingADisabledItemOrAnItemWithASubmenuDoesNothing) {
    this->quit->setEnabled(false);
    this->driver.open(*this->top);
    this->journal->entries.clear();

    this->driver.choose(*this->quit);
    this->driver.choose(*this->otherFolder);
    this->driver.settle();

    EXPECT_EQ(this->journal->entries, std::vector<std::string>{});
    EXPECT_TRUE(this->driver.isOpen(*this->top));
}

TYPED_TEST_P(MenuContract, AChangeShownWithUpdateWhileTheMenuIsOpenShowsAtOnce) {
    using platform::MenuItem;
    this->driver.open(*this->top);
    this->driver.openSubmenu(*this->otherFolder);
    this->journal->entries.clear();

    this->other->removeAllItems();
    this->other->addItem(MenuItem::make("Open in Files", "openFile:"));
    this->other->addItem(MenuItem::separatorItem());
    this->other->addItem(MenuItem::make("report.pdf", "openFile:"));
    this->other->update();

    EXPECT_EQ(this->driver.shown(*this->other), (std::vector<std::string>{"Open in Files", "-", "report.pdf"}));
    EXPECT_TRUE(this->driver.isOpen(*this->other));
    EXPECT_TRUE(this->driver.isOpen(*this->top));
    EXPECT_EQ(this->journal->entries, std::vector<std::string>{}) << "an update is no new opening";
}

// An item followed by alternates shares one place with them: an alternate
// shows instead of it while exactly the alternate's modifier keys are held.
TYPED_TEST_P(MenuContract, AlternatesShowInsteadOfTheirItemWhileOptionIsHeld) {
    struct Case {
        const char* name;
        // "Title" a normal item; "~Title" an alternate with Option alone;
        // "^Title" an alternate with Option and Shift; "Title@k" gives the
        // item the key equivalent "k".
        std::vector<std::string> items;
        std::vector<std::string> withoutOption;
        std::vector<std::string> withOption;
    };
    const Case cases[] = {
        {"each item swaps for its own alternate", {"a", "~eject a", "b", "~eject b"}, {"a", "b"}, {"eject a", "eject b"}},
        {"only an exact mask swaps", {"a", "^shift a", "b"}, {"a", "b"}, {"a", "b"}},
        {"items without alternates stay", {"header", "a", "~eject a", "quit"}, {"header", "a", "quit"},
         {"header", "eject a", "quit"}},
        {"an alternate with the item's key swaps", {"a@k", "~eject a@k", "b"}, {"a", "b"}, {"eject a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto menu = std::make_shared<platform::Menu>("volumes");
        for (const std::string& entry : c.items) {
            const bool alternate = entry[0] == '~' || entry[0] == '^';
            const std::string titleAndKey = entry.substr(alternate ? 1 : 0);
            const auto at = titleAndKey.find('@');
            auto item = platform::MenuItem::make(titleAndKey.substr(0, at), "ejectVolume:");
            if (at != std::string::npos) item->setKeyEquivalent(titleAndKey.substr(at + 1));
            if (alternate) {
                item->setAlternate(true);
                item->setKeyEquivalentModifierMask(entry[0] == '~'
                                                       ? platform::ModifierFlags::option
                                                       : platform::ModifierFlags::option | platform::ModifierFlags::shift);
            }
            menu->addItem(item);
        }

        this->driver.open(*menu);
        EXPECT_EQ(this->driver.shown(*menu), c.withoutOption);
        this->driver.holdOption(true);
        EXPECT_EQ(this->driver.shown(*menu), c.withOption);
        EXPECT_TRUE(this->driver.isOpen(*menu)) << "Option must not close the menu";
        this->driver.holdOption(false);
        EXPECT_EQ(this->driver.shown(*menu), c.withoutOption);
        this->driver.close(*menu);
    }
}

REGISTER_TYPED_TEST_SUITE_P(MenuContract, OpeningTellsTheDelegateNeedsUpdateThenWillOpenAndSubmenusOnlyAsTheyOpen,
                            ShowsTheVisibleItemsInOrderWithSeparatorsEnabledStateAndChecks,
                            WhatTheDelegateFillsInBeforeEachOpeningIsWhatShows,
                            ClosingAMenuClosesItsOpenSubmenusDeepestFirst, OpeningAnotherSubmenuClosesTheOpenSiblingFirst,
                            ChoosingClosesEveryMenuDeepestFirstThenSendsTheActionWithTheItem,
                            ChoosingADisabledItemOrAnItemWithASubmenuDoesNothing,
                            AChangeShownWithUpdateWhileTheMenuIsOpenShowsAtOnce,
                            AlternatesShowInsteadOfTheirItemWhileOptionIsHeld);

}  // namespace lanterra::testsupport
