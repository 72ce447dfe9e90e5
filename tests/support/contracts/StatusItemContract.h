/*
 * Typed tests that each item of a status bar keeps its button's title and tool tip, opens its own
 * menu on a click, and opens nothing once its menu is removed. Each test gets a new driver, a menu
 * named "status" with one Quit item, and a MenuJournal set as that menu's delegate. The tests
 * expect journal entries such as "willOpen status", which show both which menu opened and the
 * order of the delegate calls. Items come from the driver's status bar at variable length, and the
 * driver's click, menuIsOpen and closeMenu act for the user.
 */
#pragma once

// What every status bar (platform::StatusBar) and its items do, as typed
// tests. Instantiated once per implementation with a driver:
//
//   struct Driver {
//       platform::StatusBar& statusBar();
//       void click(platform::StatusItem&);            // the user clicks the item
//       bool menuIsOpen(platform::StatusItem&);       // its menu shows
//       void closeMenu(platform::StatusItem&);        // as Escape does
//   };

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/menus/MenuItem.h"
#include "platform/menus/StatusBar.h"
#include "support/contracts/MenuContract.h"

namespace lanterra::testsupport {

template <class Driver>
class StatusItemContract : public ::testing::Test {
protected:
    // The delegate is set before any click, so the journal hears every call from the first open
    // onward.
    StatusItemContract() {
        menu->setDelegate(journal);
        menu->addItem(platform::MenuItem::make("Quit", "quit", "q"));
    }

    std::shared_ptr<platform::StatusItem> makeItem() {
        return driver.statusBar().statusItemWithLength(platform::variableStatusItemLength);
    }

    Driver driver;
    // Starts empty in each test, so any entry comes from that test's own clicks.
    std::shared_ptr<MenuJournal> journal = std::make_shared<MenuJournal>();
    std::shared_ptr<platform::Menu> menu = std::make_shared<platform::Menu>("status");
};

TYPED_TEST_SUITE_P(StatusItemContract);

TYPED_TEST_P(StatusItemContract, TheButtonKeepsTheTitleAndToolTipItIsGiven) {
    const auto item = this->makeItem();
    ASSERT_NE(item, nullptr);
    platform::StatusBarButton* button = item->button();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->title(), "");
    EXPECT_EQ(button->toolTip(), "");

    // A non-ASCII title must come back unchanged.
    button->setTitle("\u2318K");
    button->setToolTip("Connect to a server / the servers connected");
    EXPECT_EQ(button->title(), "\u2318K");
    EXPECT_EQ(button->toolTip(), "Connect to a server / the servers connected");

    button->setTitle("");
    EXPECT_EQ(button->title(), "");
}

TYPED_TEST_P(StatusItemContract, AClickOpensTheItemsMenuAsItsDelegateFillsIt) {
    const auto item = this->makeItem();
    EXPECT_EQ(item->menu(), nullptr);
    item->setMenu(this->menu);
    EXPECT_EQ(item->menu(), this->menu);
    EXPECT_FALSE(this->driver.menuIsOpen(*item));
    EXPECT_EQ(this->journal->entries, std::vector<std::string>{}) << "nothing opens before the click";

    this->driver.click(*item);
    EXPECT_TRUE(this->driver.menuIsOpen(*item));
    // A click asks the delegate to update before it reports the open, and the test expects that
    // order.
    EXPECT_EQ(this->journal->entries, (std::vector<std::string>{"needsUpdate status", "willOpen status"}));

    this->driver.closeMenu(*item);
    EXPECT_FALSE(this->driver.menuIsOpen(*item));
    EXPECT_EQ(this->journal->entries,
              (std::vector<std::string>{"needsUpdate status", "willOpen status", "didClose status"}));
}

TYPED_TEST_P(StatusItemContract, AnItemWhoseMenuIsTakenAwayOpensNothing) {
    const auto item = this->makeItem();
    item->setMenu(this->menu);
    // Taking the menu away must also end the delegate calls: after the click the journal stays
    // empty.
    item->setMenu(nullptr);
    EXPECT_EQ(item->menu(), nullptr);

    this->driver.click(*item);
    EXPECT_FALSE(this->driver.menuIsOpen(*item));
    EXPECT_EQ(this->journal->entries, std::vector<std::string>{});
}

TYPED_TEST_P(StatusItemContract, EachItemHasAMenuOfItsOwn) {
    const auto first = this->makeItem();
    const auto second = this->makeItem();
    // Shares the journal with the first menu, and its own name lets the entries tell which menu
    // the click reached.
    auto otherMenu = std::make_shared<platform::Menu>("other");
    otherMenu->setDelegate(this->journal);
    first->setMenu(this->menu);
    second->setMenu(otherMenu);

    this->driver.click(*second);
    EXPECT_TRUE(this->driver.menuIsOpen(*second));
    EXPECT_FALSE(this->driver.menuIsOpen(*first));
    EXPECT_EQ(this->journal->entries, (std::vector<std::string>{"needsUpdate other", "willOpen other"}));
    // Leaves no menu open at the end; the didClose entry this adds is not checked.
    this->driver.closeMenu(*second);
}

REGISTER_TYPED_TEST_SUITE_P(StatusItemContract, TheButtonKeepsTheTitleAndToolTipItIsGiven,
                            AClickOpensTheItemsMenuAsItsDelegateFillsIt, AnItemWhoseMenuIsTakenAwayOpensNothing,
                            EachItemHasAMenuOfItsOwn);

}  // namespace lanterra::testsupport
