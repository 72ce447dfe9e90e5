// Menus as the headless platform opens, walks, closes and chooses from them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"

namespace {

using namespace lanterra::headless;
using namespace lanterra::platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes every delegate call and every action it receives into one journal.
class Journal final : public MenuDelegate, public Object {
public:
    std::vector<std::string> entries;

    void menuNeedsUpdate(Menu& menu) override { entries.push_back("needsUpdate " + menu.title()); }
    void menuWillOpen(Menu& menu) override { entries.push_back("willOpen " + menu.title()); }
    void menuDidClose(Menu& menu) override { entries.push_back("didClose " + menu.title()); }
    bool performAction(const Selector& action, Object* sender) override {
        auto* item = dynamic_cast<MenuItem*>(sender);
        entries.push_back(action + " " + (item ? item->title() : "?"));
        return true;
    }
};

// top: "Folder" ▸ sub: "Inner" ▸ deep: "Leaf" (openFile:)
//      "Other"  ▸ other
//      "Quit" (quit)
struct MenuTree {
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<Menu> top = std::make_shared<Menu>("top");
    std::shared_ptr<Menu> sub = std::make_shared<Menu>("sub");
    std::shared_ptr<Menu> deep = std::make_shared<Menu>("deep");
    std::shared_ptr<Menu> other = std::make_shared<Menu>("other");
    std::shared_ptr<MenuItem> folder = MenuItem::make("Folder");
    std::shared_ptr<MenuItem> otherFolder = MenuItem::make("Other");
    std::shared_ptr<MenuItem> inner = MenuItem::make("Inner");
    std::shared_ptr<MenuItem> leaf = MenuItem::make("Leaf", "openFile:");
    std::shared_ptr<MenuItem> quit = MenuItem::make("Quit", "quit", "q");

    MenuTree() {
        for (const auto& menu : {top, sub, deep, other}) menu->setDelegate(journal);
        folder->setSubmenu(sub);
        otherFolder->setSubmenu(other);
        inner->setSubmenu(deep);
        leaf->setTarget(journal);
        quit->setTarget(journal);
        top->addItem(folder);
        top->addItem(otherFolder);
        top->addItem(quit);
        sub->addItem(inner);
        deep->addItem(leaf);
    }

    // Opens top, sub and deep, as the pointer walking down does, and then
    // forgets the delegate calls that took.
    void openAllTheWayDown(HeadlessPlatform& platform) {
        platform.openMenu(*top);
        platform.openSubmenu(*folder);
        platform.openSubmenu(*inner);
        journal->entries.clear();
    }
};

TEST(MenuTracking, OpeningTellsTheDelegateNeedsUpdateThenWillOpen) {
    HeadlessPlatform platform;
    MenuTree tree;
    platform.openMenu(*tree.top);
    platform.openSubmenu(*tree.folder);
    platform.openSubmenu(*tree.inner);

    EXPECT_THAT(tree.journal->entries, ElementsAre("needsUpdate top", "willOpen top", "needsUpdate sub",
                                                   "willOpen sub", "needsUpdate deep", "willOpen deep"));
    EXPECT_TRUE(platform.isOpen(*tree.top));
    EXPECT_TRUE(platform.isOpen(*tree.sub));
    EXPECT_TRUE(platform.isOpen(*tree.deep));
    EXPECT_FALSE(platform.isOpen(*tree.other));
}

TEST(MenuTracking, ClosingAMenuClosesItsOpenSubmenusDeepestFirst) {
    HeadlessPlatform platform;
    MenuTree tree;
    tree.openAllTheWayDown(platform);

    platform.closeMenu(*tree.sub);
    EXPECT_THAT(tree.journal->entries, ElementsAre("didClose deep", "didClose sub"));
    EXPECT_TRUE(platform.isOpen(*tree.top));

    platform.closeMenu(*tree.sub);  // already closed: nothing more
    platform.closeMenu(*tree.top);
    EXPECT_THAT(tree.journal->entries, ElementsAre("didClose deep", "didClose sub", "didClose top"));
}

TEST(MenuTracking, OpeningAnotherSubmenuClosesTheSiblingFirst) {
    HeadlessPlatform platform;
    MenuTree tree;
    tree.openAllTheWayDown(platform);

    platform.openSubmenu(*tree.otherFolder);

    EXPECT_THAT(tree.journal->entries,
                ElementsAre("didClose deep", "didClose sub", "needsUpdate other", "willOpen other"));
}

TEST(MenuTracking, ChoosingClosesEveryMenuDeepestFirstThenSendsTheAction) {
    HeadlessPlatform platform;
    MenuTree tree;
    tree.openAllTheWayDown(platform);

    platform.choose(*tree.leaf);

    EXPECT_THAT(tree.journal->entries, ElementsAre("didClose deep", "didClose sub", "didClose top", "openFile: Leaf"));
    EXPECT_FALSE(platform.isOpen(*tree.top));
}

TEST(MenuTracking, ChoosingADisabledItemOrASubmenuItemDoesNothing) {
    HeadlessPlatform platform;
    MenuTree tree;
    tree.quit->setEnabled(false);
    platform.openMenu(*tree.top);
    tree.journal->entries.clear();

    platform.choose(*tree.quit);
    platform.choose(*tree.folder);

    EXPECT_THAT(tree.journal->entries, IsEmpty());
    EXPECT_TRUE(platform.isOpen(*tree.top));
}

TEST(MenuTracking, SubmenuOfAnItemOutsideAnOpenMenuCannotBeOpened) {
    HeadlessPlatform platform;
    MenuTree tree;
    EXPECT_THROW(platform.openSubmenu(*tree.folder), std::logic_error);
    platform.openMenu(*tree.top);
    EXPECT_THROW(platform.openSubmenu(*tree.inner), std::logic_error);  // "sub" is not open
    EXPECT_THROW(platform.openSubmenu(*tree.quit), std::logic_error);   // no submenu
}

TEST(MenuTracking, OpeningATopLevelMenuClosesTheMenusOpenBefore) {
    HeadlessPlatform platform;
    MenuTree tree;
    auto popup = std::make_shared<Menu>("popup");
    popup->setDelegate(tree.journal);
    platform.openMenu(*tree.top);
    platform.openSubmenu(*tree.folder);
    platform.openMenu(*tree.top);  // already open: nothing happens
    tree.journal->entries.clear();

    platform.openMenu(*popup);

    EXPECT_THAT(tree.journal->entries,
                ElementsAre("didClose sub", "didClose top", "needsUpdate popup", "willOpen popup"));
}

TEST(MenuTracking, CountsRedrawsOnlyWhileTheMenuIsOpen) {
    HeadlessPlatform platform;
    MenuTree tree;
    tree.sub->update();
    platform.openMenu(*tree.top);
    platform.openSubmenu(*tree.folder);
    tree.sub->update();
    tree.sub->update();
    platform.closeMenu(*tree.top);
    tree.sub->update();

    EXPECT_EQ(platform.redrawCount(*tree.sub), 2);
    EXPECT_EQ(platform.redrawCount(*tree.top), 0);

    platform.openMenu(*tree.top);
    platform.openSubmenu(*tree.folder);
    tree.sub->update();
    EXPECT_EQ(platform.redrawCount(*tree.sub), 3);
}

TEST(MenuTracking, TheDelegateMayRebuildTheMenuBeforeItOpens) {
    HeadlessPlatform platform;
    struct Rebuilder final : MenuDelegate {
        int builds = 0;
        void menuNeedsUpdate(Menu& menu) override {
            menu.removeAllItems();
            menu.addItem(MenuItem::make("build " + std::to_string(++builds)));
        }
    };
    auto delegate = std::make_shared<Rebuilder>();
    auto menu = std::make_shared<Menu>();
    menu->setDelegate(delegate);
    platform.setStatusItemsHaveButton(true);
    auto item = std::static_pointer_cast<HeadlessStatusItem>(platform.systemStatusBar().statusItemWithLength(-1));
    item->setMenu(menu);

    platform.click(*item);
    platform.closeMenu(*menu);
    platform.click(*item);

    ASSERT_EQ(platform.visibleItems(*menu).size(), 1u);
    EXPECT_EQ(platform.visibleItems(*menu)[0]->title(), "build 2");
}

// Alternates: an item followed by alternates shares one place with them.
struct AlternatesCase {
    const char* name;
    // "Title" a normal item; "~Title" an alternate with Option alone;
    // "^Title" an alternate with Option and Shift; "Title@k" gives the item
    // the key equivalent "k".
    std::vector<std::string> items;
    bool optionHeld;
    std::vector<std::string> visible;
};

class Alternates : public ::testing::TestWithParam<AlternatesCase> {};

TEST_P(Alternates, ShowTheItemsAUserSees) {
    HeadlessPlatform platform;
    auto menu = std::make_shared<Menu>();
    for (const auto& entry : GetParam().items) {
        const auto at = entry.find('@');
        const std::string title = entry.substr(0, at);
        auto item = MenuItem::make(title.substr(title[0] == '~' || title[0] == '^' ? 1 : 0));
        if (at != std::string::npos) item->setKeyEquivalent(entry.substr(at + 1));
        if (entry[0] == '~' || entry[0] == '^') {
            item->setAlternate(true);
            item->setKeyEquivalentModifierMask(entry[0] == '~' ? ModifierFlags::option
                                                              : ModifierFlags::option | ModifierFlags::shift);
        }
        menu->addItem(item);
    }
    platform.setOptionKeyHeld(GetParam().optionHeld);

    std::vector<std::string> titles;
    for (const auto& item : platform.visibleItems(*menu)) titles.push_back(item->title());
    EXPECT_EQ(titles, GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(
    HeadlessMenus, Alternates,
    ::testing::Values(
        AlternatesCase{"hidden_without_option", {"a", "~eject a", "b", "~eject b"}, false, {"a", "b"}},
        AlternatesCase{"swapped_in_with_option", {"a", "~eject a", "b", "~eject b"}, true, {"eject a", "eject b"}},
        AlternatesCase{"only_an_exact_mask_swaps", {"a", "^shift a", "b"}, true, {"a", "b"}},
        AlternatesCase{"first_matching_alternate_wins", {"a", "^shift a", "~eject a", "~other a"}, true, {"eject a"}},
        AlternatesCase{"items_without_alternates_stay", {"header", "a", "~eject a", "quit"}, true,
                       {"header", "eject a", "quit"}},
        AlternatesCase{"alternate_with_no_item_before_never_shows", {"~orphan", "a"}, true, {"a"}},
        AlternatesCase{"an_alternate_needs_the_items_key", {"a@k", "~eject a", "b"}, true, {"a", "b"}},
        AlternatesCase{"the_same_key_swaps", {"a@k", "~eject a@k", "b"}, true, {"eject a", "b"}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
