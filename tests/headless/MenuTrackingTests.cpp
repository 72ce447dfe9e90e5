// Menus as the headless platform opens, walks, closes and chooses from them:
// the menu contract, and what only the headless platform does.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "support/contracts/MenuContract.h"

namespace {

using namespace lanterra::headless;
using namespace lanterra::platform;
using lanterra::testsupport::MenuJournal;
using ::testing::ElementsAre;

// The headless platform's menus, as the user walks them.
struct HeadlessMenuDriver {
    HeadlessPlatform platform;

    void open(Menu& menu) { platform.menus().openMenu(menu); }
    void openSubmenu(MenuItem& item) { platform.menus().openSubmenu(item); }
    void close(Menu& menu) { platform.menus().closeMenu(menu); }
    void choose(MenuItem& item) { platform.menus().choose(item); }
    void settle() {}
    void holdOption(bool held) { platform.menus().setOptionKeyHeld(held); }
    bool isOpen(const Menu& menu) { return platform.menus().isOpen(menu); }
    std::vector<std::string> shown(const Menu& menu) {
        using lanterra::testsupport::ShownCheck;
        std::vector<std::string> texts;
        for (const auto& item : platform.menus().visibleItems(menu)) {
            const ShownCheck check = !item->hasState() ? ShownCheck::none
                                     : item->state() == ControlState::on ? ShownCheck::on
                                                                         : ShownCheck::off;
            texts.push_back(lanterra::testsupport::describeShown(item->title(), item->isSeparatorItem(),
                                                                 item->isEnabled(), check, item->hasSubmenu()));
        }
        return texts;
    }
};

// The contract's menus, for what only the headless platform does with them.
class MenuTracking : public lanterra::testsupport::MenuContract<HeadlessMenuDriver> {
protected:
    HeadlessPlatform& platform = driver.platform;
};

TEST_F(MenuTracking, SubmenuOfAnItemOutsideAnOpenMenuCannotBeOpened) {
    EXPECT_THROW(platform.menus().openSubmenu(*folder), std::logic_error);
    platform.menus().openMenu(*top);
    EXPECT_THROW(platform.menus().openSubmenu(*inner), std::logic_error);  // "sub" is not open
    EXPECT_THROW(platform.menus().openSubmenu(*quit), std::logic_error);   // no submenu
}

TEST_F(MenuTracking, OpeningATopLevelMenuClosesTheMenusOpenBefore) {
    auto popup = std::make_shared<Menu>("popup");
    popup->setDelegate(journal);
    platform.menus().openMenu(*top);
    platform.menus().openSubmenu(*folder);
    platform.menus().openMenu(*top);  // already open: nothing happens
    journal->entries.clear();

    platform.menus().openMenu(*popup);

    EXPECT_THAT(journal->entries,
                ElementsAre("didClose sub", "didClose top", "needsUpdate popup", "willOpen popup"));
}

TEST_F(MenuTracking, CountsRedrawsOnlyWhileTheMenuIsOpen) {
    sub->update();
    platform.menus().openMenu(*top);
    platform.menus().openSubmenu(*folder);
    sub->update();
    sub->update();
    platform.menus().closeMenu(*top);
    sub->update();

    EXPECT_EQ(platform.menus().redrawCount(*sub), 2);
    EXPECT_EQ(platform.menus().redrawCount(*top), 0);

    platform.menus().openMenu(*top);
    platform.menus().openSubmenu(*folder);
    sub->update();
    EXPECT_EQ(platform.menus().redrawCount(*sub), 3);
}

// Alternates beyond the contract's: several alternates or none of the item's
// key, and an alternate with no item before it.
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
    platform.menus().setOptionKeyHeld(GetParam().optionHeld);

    std::vector<std::string> titles;
    for (const auto& item : platform.menus().visibleItems(*menu)) titles.push_back(item->title());
    EXPECT_EQ(titles, GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(
    HeadlessMenus, Alternates,
    ::testing::Values(
        AlternatesCase{"first_matching_alternate_wins", {"a", "^shift a", "~eject a", "~other a"}, true, {"eject a"}},
        AlternatesCase{"alternate_with_no_item_before_never_shows", {"~orphan", "a"}, true, {"a"}},
        AlternatesCase{"an_alternate_needs_the_items_key", {"a@k", "~eject a", "b"}, true, {"a", "b"}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, MenuContract, HeadlessMenuDriver);
}  // namespace lanterra::testsupport
