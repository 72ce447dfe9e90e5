#include "servers/AutoConnectSettingsWindowController.h"

#include <gtest/gtest.h>

#include "servers/SettingsWindowFixture.h"

namespace lanterra::settingstest {
namespace {

using platform::ControlStateValue;
using platform::Rect;

TEST_F(SettingsWindowTest, TheWindowIsLaidOutWithItsTextsAndFrames) {
    auto window = open();
    ASSERT_NE(window, nullptr);

    EXPECT_EQ(window->title(), "サーバー設定");
    EXPECT_EQ(window->contentRect().size, (platform::Size{560, 400}));
    EXPECT_TRUE(window->hasStyle(platform::WindowStyleMask::titled | platform::WindowStyleMask::closable));
    EXPECT_FALSE(window->hasStyle(platform::WindowStyleMask::resizable));
    EXPECT_FALSE(window->hasStyle(platform::WindowStyleMask::miniaturizable));
    EXPECT_TRUE(window->isCentered());
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(platform.record().details("activate"), std::vector<std::string>{"ignoringOtherApps=true"});

    auto labels = viewsOfKind<platform::TextField>(content());
    ASSERT_FALSE(labels.empty());
    const auto& legend = labels.front();
    EXPECT_EQ(legend->stringValue(),
              "\xE2\x99\xA1 お気に入り (メニューに表示)\xE3\x80\x80\xE3\x80\x80\xE2\x98\x85 自動接続 (起動時に接続)");
    EXPECT_EQ(legend->frame(), Rect::make(20, 360, 520, 20));
    EXPECT_EQ(legend->font(), platform::Font::systemFont(12));
    EXPECT_EQ(legend->textColor(), platform::ColorRole::secondaryLabel);

    auto scroll = viewsOfKind<platform::ScrollView>(content());
    ASSERT_EQ(scroll.size(), 1u);
    EXPECT_EQ(scroll[0]->frame(), Rect::make(20, 60, 520, 290));
    EXPECT_TRUE(scroll[0]->hasVerticalScroller());
    EXPECT_EQ(scroll[0]->borderType(), platform::BorderType::bezelBorder);
    EXPECT_EQ(scroll[0]->documentView(), table());

    struct Expected {
        std::string title;
        Rect frame;
        std::string action;
        bool enabled;
    };
    for (const Expected& expected : {Expected{"＋ 追加…", Rect::make(20, 20, 90, 28), "addServer", true},
                                     Expected{"✎ 編集…", Rect::make(116, 20, 90, 28), "editServer", false},
                                     Expected{"－ 削除", Rect::make(212, 20, 90, 28), "removeServer", false}}) {
        SCOPED_TRACE(expected.title);
        auto pushed = button(expected.title);
        EXPECT_EQ(pushed->frame(), expected.frame);
        EXPECT_EQ(pushed->action(), expected.action);
        EXPECT_EQ(pushed->target(), controller);
        EXPECT_EQ(pushed->bezelStyle(), platform::BezelStyle::rounded);
        EXPECT_EQ(pushed->isEnabled(), expected.enabled);
    }
}

TEST_F(SettingsWindowTest, TheTableHasItsColumnsRowHeightAndActions) {
    open();
    auto servers = table();
    ASSERT_NE(servers, nullptr);
    EXPECT_TRUE(servers->hasHeaderView());
    EXPECT_EQ(servers->rowHeight(), 22);
    EXPECT_FALSE(servers->allowsMultipleSelection());
    EXPECT_EQ(servers->target(), controller);
    EXPECT_EQ(servers->action(), "tableSelectionChanged");
    EXPECT_EQ(servers->doubleAction(), "editServer");

    struct Column {
        std::string identifier, title;
        double width, minWidth, maxWidth;
        platform::TextAlignment alignment;
    };
    const platform::TableColumn defaults("default");
    const std::vector<Column> expected = {
        {"fav", "♡", 30, 30, 30, platform::TextAlignment::center},
        {"auto", "★", 30, 30, 30, platform::TextAlignment::center},
        {"info", "サーバー", 420, defaults.minWidth(), defaults.maxWidth(), defaults.headerAlignment()},
    };
    ASSERT_EQ(servers->tableColumns().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].identifier);
        const auto& column = *servers->tableColumns()[i];
        EXPECT_EQ(column.identifier(), expected[i].identifier);
        EXPECT_EQ(column.title(), expected[i].title);
        EXPECT_EQ(column.width(), expected[i].width);
        EXPECT_EQ(column.minWidth(), expected[i].minWidth);
        EXPECT_EQ(column.maxWidth(), expected[i].maxWidth);
        EXPECT_EQ(column.headerAlignment(), expected[i].alignment);
    }
}

TEST_F(SettingsWindowTest, WithNoSavedServersTheTableIsEmptyAndEditAndRemoveStayOff) {
    open();
    EXPECT_EQ(table()->numberOfRows(), 0);
    EXPECT_TRUE(rowButtonsDisabled());

    user().clickRow(*table(), -1);
    EXPECT_TRUE(rowButtonsDisabled());
    EXPECT_FALSE(user().click(*removeButton()));
}

TEST_F(SettingsWindowTest, EachRowShowsItsBoxesCentredAndItsServerText) {
    given({server("smb://nas/Share", "", true, false), server("afp://10.0.0.2/Media", "guest", false, true)});
    open();
    ASSERT_EQ(table()->numberOfRows(), 2);

    struct Row {
        long row;
        ControlStateValue favorite, autoConnect;
        std::string text;
    };
    for (const Row& expected : {Row{0, ControlStateValue::on, ControlStateValue::off, "smb://nas/Share"},
                                Row{1, ControlStateValue::off, ControlStateValue::on, "afp://10.0.0.2/Media  [guest]"}}) {
        SCOPED_TRACE(expected.row);
        auto favorite = checkbox(0, expected.row);
        auto autoConnect = checkbox(1, expected.row);
        ASSERT_TRUE(favorite && autoConnect);
        EXPECT_EQ(favorite->state(), expected.favorite);
        EXPECT_EQ(autoConnect->state(), expected.autoConnect);
        EXPECT_EQ(favorite->tag(), expected.row);
        EXPECT_EQ(favorite->title(), "");
        EXPECT_EQ(favorite->action(), "toggleFavorite:");
        EXPECT_EQ(autoConnect->action(), "toggleAutoConnect:");
        EXPECT_EQ(favorite->target(), controller);
        // A box in a 30 x 22 cell, centred both ways.
        auto cell = favorite->superview();
        EXPECT_EQ(cell->frame().size, (platform::Size{30, 22}));
        EXPECT_EQ(favorite->frame().origin.x * 2 + favorite->frame().size.width, 30);
        EXPECT_EQ(favorite->frame().origin.y * 2 + favorite->frame().size.height, 22);
        EXPECT_EQ(serverText(expected.row), expected.text);
        auto label = std::dynamic_pointer_cast<platform::TextField>(table()->viewAtColumn(2, expected.row));
        EXPECT_EQ(label->lineBreakMode(), platform::LineBreakMode::truncatingTail);
        EXPECT_FALSE(label->isEditable());
    }
}

TEST_F(SettingsWindowTest, SelectingARowEnablesEditAndRemoveAndAClickBelowTheRowsDisablesThem) {
    given({server("smb://nas/Share")});
    open();

    ASSERT_TRUE(user().clickRow(*table(), 0));
    EXPECT_EQ(table()->selectedRow(), 0);
    EXPECT_TRUE(rowButtonsEnabled());

    user().clickRow(*table(), -1);
    EXPECT_EQ(table()->selectedRow(), -1);
    EXPECT_TRUE(rowButtonsDisabled());
}

TEST_F(SettingsWindowTest, TickingABoxSavesAtOnceWhileTheWindowIsOpen) {
    given({server("smb://nas/A", "", true, true), server("smb://nas/B", "", true, true)});
    open();

    ASSERT_TRUE(user().click(*checkbox(0, 1)));
    EXPECT_EQ(ServerStore::load(), (std::vector<ServerEntry>{server("smb://nas/A", "", true, true),
                                                             server("smb://nas/B", "", false, true)}));
    ASSERT_TRUE(user().click(*checkbox(1, 0)));
    EXPECT_EQ(ServerStore::load(), (std::vector<ServerEntry>{server("smb://nas/A", "", true, false),
                                                             server("smb://nas/B", "", false, true)}));
    user().click(*checkbox(0, 1));
    EXPECT_TRUE(ServerStore::load()[1].favorite);
    EXPECT_TRUE(settingsWindow()->isVisible());
}

TEST_F(SettingsWindowTest, ABoxWhoseRowIsGoneChangesNothing) {
    given({server("smb://nas/A")});
    open();
    auto stale = platform::Button::checkboxWithTitle("", controller, "toggleFavorite:");
    for (long row : {-1L, 1L}) {
        stale->setTag(row);
        stale->setState(ControlStateValue::off);
        controller->toggleFavorite(stale.get());
    }
    EXPECT_EQ(ServerStore::load(), std::vector<ServerEntry>{server("smb://nas/A")});
}

TEST_F(SettingsWindowTest, RemovingTheOnlyServerLeavesNothingBehind) {
    given({server("smb://nas/Share", "ann")});
    givenPassword("smb://nas/Share", "secret");
    open();

    user().clickRow(*table(), 0);
    ASSERT_TRUE(user().click(*removeButton()));

    EXPECT_EQ(table()->numberOfRows(), 0);
    EXPECT_TRUE(rowButtonsDisabled());
    EXPECT_EQ(platform.standardUserDefaults().object(ServerStore::kServers), platform::Value(platform::Array{}));
    EXPECT_EQ(passwordOf(platform, "smb://nas/Share"), "<none>");
    // The password went before the list was written.
    std::vector<std::string> order;
    for (const auto& event : platform.record().events())
        if (event.kind == "keychain.delete" || event.kind == "defaults.set") order.push_back(event.kind);
    EXPECT_EQ(order, (std::vector<std::string>{"defaults.set", "keychain.delete", "defaults.set"}));
}

TEST_F(SettingsWindowTest, RemovingKeepsTheOtherServersAndTheirPasswords) {
    given({server("smb://nas/A"), server("smb://nas/B"), server("smb://nas/C")});
    givenPassword("smb://nas/A", "a");
    givenPassword("smb://nas/B", "b");
    open();

    user().clickRow(*table(), 1);
    user().click(*removeButton());

    EXPECT_EQ(ServerStore::load(), (std::vector<ServerEntry>{server("smb://nas/A"), server("smb://nas/C")}));
    EXPECT_EQ(serverText(1), "smb://nas/C");
    EXPECT_EQ(checkbox(0, 1)->tag(), 1);
    EXPECT_EQ(passwordOf(platform, "smb://nas/A"), "a");
    EXPECT_EQ(passwordOf(platform, "smb://nas/B"), "<none>");
    EXPECT_EQ(table()->selectedRow(), -1);
}

TEST_F(SettingsWindowTest, ShowingTheOpenWindowBringsItForwardWithoutReloading) {
    given({server("smb://nas/A")});
    auto first = open();
    user().clickRow(*table(), 0);
    ServerStore::save({server("smb://nas/A"), server("smb://nas/B")});

    controller->showWindow();

    EXPECT_EQ(settingsWindow(), first);
    EXPECT_EQ(platform.windows().orderFrontCount(*first), 2);
    EXPECT_EQ(platform.record().details("activate").size(), 2u);
    EXPECT_EQ(table()->numberOfRows(), 1);
    EXPECT_EQ(table()->selectedRow(), 0);
}

TEST_F(SettingsWindowTest, AfterClosingShowingBuildsAFreshWindowFromTheStore) {
    given({server("smb://nas/A")});
    auto first = open();
    user().clickRow(*table(), 0);
    ASSERT_TRUE(platform.windows().clickCloseControl(*first));
    EXPECT_TRUE(platform.windows().visibleWindows().empty());
    ServerStore::save({server("smb://nas/A"), server("smb://nas/B", "bob")});

    auto second = open();

    EXPECT_NE(second, first);
    EXPECT_EQ(table()->numberOfRows(), 2);
    EXPECT_EQ(serverText(1), "smb://nas/B  [bob]");
    EXPECT_EQ(table()->selectedRow(), -1);
    EXPECT_TRUE(rowButtonsDisabled());
}

}  // namespace
}  // namespace lanterra::settingstest
