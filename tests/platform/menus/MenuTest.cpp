/*
 * Checks the platform menu types. A menu keeps its items in order and sets each item's
 * back-reference to itself, without keeping itself alive through that reference. Removing an item
 * clears the back-reference. An item sends its action, with itself as sender, to a weakly held
 * target, and only a target that answers the selector counts as handled. A menu's delegate is also
 * weak, and its update handler runs once per update and may clear itself mid-run. Separators are
 * disabled items, and represented objects keep their concrete type inside std::any.
 */
#include "platform/menus/Menu.h"
#include "platform/values/Url.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace lanterra::platform {
namespace {

// Collects item titles in menu order, for comparing whole menus at once.
std::vector<std::string> titles(const Menu& menu) {
    std::vector<std::string> result;
    for (const auto& item : menu.items()) result.push_back(item->title());
    return result;
}

// Answers "openFile:" and records what it was sent.
class Receiver : public Object {
public:
    // Returning false for any other selector is how sendAction learns the target did not handle
    // it. The sender pointer is recorded so tests can check which item sent it.
    bool performAction(const Selector& action, Object* sender) override {
        if (action != "openFile:") return false;
        received.push_back(sender);
        return true;
    }
    std::vector<Object*> received;
};

TEST(MenuTest, ItemsKnowTheMenuTheyAreIn) {
    auto menu = std::make_shared<Menu>("Status");
    auto a = MenuItem::make("a");
    auto b = MenuItem::make("b");
    auto c = MenuItem::make("c");
    menu->addItem(a);
    menu->addItem(b);
    menu->insertItem(c, 1);
    EXPECT_EQ(titles(*menu), (std::vector<std::string>{"a", "c", "b"}));
    for (const auto& item : {a, b, c}) EXPECT_EQ(item->menu(), menu);

    // An index outside the menu appends.
    menu->insertItem(MenuItem::make("end"), 99);
    // A negative index also appends. It is not counted from the end.
    menu->insertItem(MenuItem::make("neg"), -1);
    EXPECT_EQ(titles(*menu), (std::vector<std::string>{"a", "c", "b", "end", "neg"}));

    menu->removeItemAt(0);
    EXPECT_EQ(a->menu(), nullptr);
    EXPECT_EQ(titles(*menu), (std::vector<std::string>{"c", "b", "end", "neg"}));
    // Removing at an index with no item leaves the menu untouched.
    menu->removeItemAt(10);  // nothing there: nothing happens
    EXPECT_EQ(menu->numberOfItems(), 4);

    EXPECT_EQ(menu->itemAt(1), b);
    // Lookups past the end, or at a negative index, give null rather than failing.
    EXPECT_EQ(menu->itemAt(4), nullptr);
    EXPECT_EQ(menu->itemAt(-1), nullptr);

    // Clearing the menu resets every item's back-reference, not only the first one.
    menu->removeAllItems();
    EXPECT_EQ(menu->numberOfItems(), 0);
    EXPECT_EQ(b->menu(), nullptr);
    EXPECT_EQ(c->menu(), nullptr);
}

TEST(MenuTest, ItemDoesNotKeepItsMenuAlive) {
    auto item = MenuItem::make("a");
    {
        auto menu = std::make_shared<Menu>();
        menu->addItem(item);
        ASSERT_TRUE(item->menu());
    }
    // Once the only owner of the menu goes, the item's back-reference reads null.
    EXPECT_EQ(item->menu(), nullptr);
}

TEST(MenuTest, SendActionReachesALiveTargetThatResponds) {
    auto receiver = std::make_shared<Receiver>();
    auto item = MenuItem::make("Report.pdf", "openFile:");
    item->setTarget(receiver);
    EXPECT_TRUE(item->sendAction());
    ASSERT_EQ(receiver->received.size(), 1u);
    // The item passes itself as the sender.
    EXPECT_EQ(receiver->received[0], item.get());

    // An action the target does not answer.
    auto other = MenuItem::make("Quit", "quit");
    other->setTarget(receiver);
    // The target exists but does not answer "quit", so sendAction reports false.
    EXPECT_FALSE(other->sendAction());

    // No action at all.
    auto none = MenuItem::make("Header");
    none->setTarget(receiver);
    EXPECT_FALSE(none->sendAction());
    EXPECT_EQ(receiver->received.size(), 1u);
}

TEST(MenuTest, TargetIsHeldWeakly) {
    auto item = MenuItem::make("Report.pdf", "openFile:");
    EXPECT_FALSE(item->sendAction());  // no target yet
    {
        auto receiver = std::make_shared<Receiver>();
        item->setTarget(receiver);
        EXPECT_EQ(item->target(), receiver);
    }
    // When the receiver is destroyed, the weak target expires and sends fail quietly.
    EXPECT_EQ(item->target(), nullptr);
    EXPECT_FALSE(item->sendAction());
}

TEST(MenuTest, DelegateIsHeldWeakly) {
    auto menu = std::make_shared<Menu>();
    auto delegate = std::make_shared<MenuDelegate>();
    menu->setDelegate(delegate);
    EXPECT_EQ(menu->delegate(), delegate);
    delegate.reset();
    EXPECT_EQ(menu->delegate(), nullptr);
}

TEST(MenuTest, UpdateCallsTheHandlerOnlyWhenOneIsSet) {
    auto menu = std::make_shared<Menu>();
    // With no handler set, update does nothing.
    menu->update();  // not shown: nothing to redraw

    std::vector<Menu*> redrawn;
    menu->setUpdateHandler([&](Menu& shown) { redrawn.push_back(&shown); });
    menu->update();
    menu->update();
    EXPECT_EQ(redrawn, (std::vector<Menu*>{menu.get(), menu.get()}));

    menu->setUpdateHandler(nullptr);
    menu->update();
    EXPECT_EQ(redrawn.size(), 2u);
}

TEST(MenuTest, AHandlerMayClearItselfWhileItRuns) {
    auto menu = std::make_shared<Menu>();
    auto state = std::make_shared<std::string>("captured");
    std::string seen;
    // Once state is reset, the handler's copy holds the only reference to the string. Reading it
    // after clearing the handler shows that the running handler stays alive until it returns.
    menu->setUpdateHandler([state, &seen](Menu& shown) {
        shown.setUpdateHandler(nullptr);  // the menu closes while it redraws
        seen = *state;                    // the handler's own captures are still there
    });
    state.reset();
    menu->update();
    EXPECT_EQ(seen, "captured");
    menu->update();  // cleared: nothing runs
}

TEST(MenuTest, SeparatorIsADisabledItem) {
    auto separator = MenuItem::separatorItem();
    EXPECT_TRUE(separator->isSeparatorItem());
    EXPECT_FALSE(separator->isEnabled());

    auto item = MenuItem::make("Quit", "quit", "q");
    EXPECT_FALSE(item->isSeparatorItem());
    EXPECT_TRUE(item->isEnabled());
    // A plain key equivalent such as "q" gets the command modifier by default.
    EXPECT_EQ(item->keyEquivalentModifierMask(), ModifierFlags::command);
}

TEST(MenuTest, RepresentedObjectKeepsItsType) {
    auto item = MenuItem::make("x");
    item->setRepresentedObject(Url::fileUrl("/Volumes/Share/x"));
    const Url* url = std::any_cast<Url>(&item->representedObject());
    ASSERT_NE(url, nullptr);
    EXPECT_EQ(url->path(), "/Volumes/Share/x");
    // A cast to the wrong type gives null, so callers can test for the type they expect.
    EXPECT_EQ(std::any_cast<std::string>(&item->representedObject()), nullptr);

    item->setRepresentedObject(std::string("smb://nas/Share"));
    EXPECT_EQ(std::any_cast<Url>(&item->representedObject()), nullptr);
}

}  // namespace
}  // namespace lanterra::platform
