// The countdown window on the virtual clock: its layout, the three seconds,
// connecting at once, cancelling and the delayed close.

#include "autoconnect/AutoConnectCountdownWindowController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "support/MountRequests.h"
#include "servers/KeychainHelper.h"
#include "support/ViewSearch.h"

namespace lanterra {
namespace {

using platform::Rect;
using testsupport::viewsOfKind;

const std::string kStarting = "接続スタート！";

class CountdownWindowTest : public ::testing::Test {
protected:
    headless::HeadlessPlatform platform;
    std::shared_ptr<AutoConnectCountdownWindowController> controller =
        std::make_shared<AutoConnectCountdownWindowController>();

    static std::vector<ServerEntry> servers(size_t count) {
        std::vector<ServerEntry> result;
        for (size_t i = 0; i < count; ++i)
            result.push_back(ServerEntry{"smb://nas" + std::to_string(i) + "/Share" + std::to_string(i), "", false,
                                         true});
        return result;
    }

    std::shared_ptr<platform::Window> countdownWindow() {
        auto windows = platform.windows().visibleWindows();
        return windows.empty() ? nullptr : windows.front();
    }
    std::vector<std::shared_ptr<platform::TextField>> labels() {
        return viewsOfKind<platform::TextField>(controller->window->contentView());
    }
    std::shared_ptr<platform::Button> button(const std::string& title) {
        for (const auto& candidate : viewsOfKind<platform::Button>(controller->window->contentView()))
            if (candidate->title() == title) return candidate;
        ADD_FAILURE() << "no button " << title;
        return std::make_shared<platform::Button>();
    }
    bool click(const std::string& title) { return platform.windows().click(*button(title)); }
    std::string countdownText() { return controller->countdownLabel->stringValue(); }
    // The mounts asked for; nothing may be opened as a URL instead.
    std::vector<std::string> opened() {
        EXPECT_TRUE(platform.workspace().openedUrls().empty());
        return testsupport::describeMounts(platform);
    }
};

struct LayoutCase {
    size_t entries;
    double height;
    std::vector<double> entryYs;
};

class CountdownLayoutTest : public CountdownWindowTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(CountdownLayoutTest, TheWindowIsLaidOutFromTheTopWithTheCountdownAndButtonsAtFixedHeights) {
    const LayoutCase& layout = GetParam();
    const auto entries = servers(layout.entries);
    controller->showCountdown(entries);

    auto window = countdownWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window, controller->window);
    EXPECT_EQ(window->title(), "自動接続");
    EXPECT_EQ(window->styleMask(), platform::WindowStyleMask::titled | platform::WindowStyleMask::closable);
    EXPECT_EQ(window->contentRect().size, (platform::Size{380, layout.height}));
    EXPECT_EQ(window->contentView()->frame(), Rect::make(0, 0, 380, layout.height));
    EXPECT_TRUE(window->isCentered());
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(window->delegate(), controller);
    EXPECT_EQ(platform.record().details("activate"), std::vector<std::string>{"ignoringOtherApps=true"});

    const auto texts = labels();
    ASSERT_EQ(texts.size(), layout.entries + 2);
    const auto& header = texts.front();
    EXPECT_EQ(header->stringValue(), "以下のサーバーに接続します：");
    EXPECT_EQ(header->frame(), Rect::make(20, layout.height - 36, 340, 20));
    EXPECT_EQ(header->font(), platform::Font::boldSystemFont(13));

    for (size_t i = 0; i < layout.entries; ++i) {
        SCOPED_TRACE(i);
        const auto& entry = texts[i + 1];
        // Two spaces, U+1F4C1, two spaces.
        EXPECT_EQ(entry->stringValue(), "\x20\x20\xF0\x9F\x93\x81\x20\x20" + entries[i].displayName());
        EXPECT_EQ(entry->frame(), Rect::make(20, layout.entryYs[i], 340, 20));
        EXPECT_EQ(entry->font(), platform::Font::systemFont(12));
    }

    const auto& countdown = texts.back();
    EXPECT_EQ(countdown, controller->countdownLabel);
    EXPECT_EQ(countdown->stringValue(), "3 秒後に接続します…");
    EXPECT_EQ(countdown->frame(), Rect::make(20, 90, 340, 20));
    EXPECT_EQ(countdown->font(), platform::Font::systemFont(12));
    EXPECT_EQ(countdown->textColor(), platform::ColorRole::secondaryLabel);
    EXPECT_EQ(countdown->alignment(), platform::TextAlignment::center);
    for (const auto& text : texts) {
        EXPECT_FALSE(text->isEditable());
        EXPECT_FALSE(text->isBordered());
    }

    struct Expected {
        std::string title;
        Rect frame;
        std::string action;
    };
    for (const Expected& expected : {Expected{"今すぐ接続", Rect::make(70, 50, 110, 28), "connectNow"},
                                     Expected{"キャンセル", Rect::make(200, 50, 110, 28), "cancelConnect"}}) {
        SCOPED_TRACE(expected.title);
        auto pushed = button(expected.title);
        EXPECT_EQ(pushed->frame(), expected.frame);
        EXPECT_EQ(pushed->action(), expected.action);
        EXPECT_EQ(pushed->target(), controller);
        EXPECT_EQ(pushed->bezelStyle(), platform::BezelStyle::rounded);
    }
    EXPECT_EQ(controller->connectButton, button("今すぐ接続"));
}

INSTANTIATE_TEST_SUITE_P(Entries, CountdownLayoutTest,
                         ::testing::Values(LayoutCase{0, 160, {}}, LayoutCase{1, 182, {122}},
                                           LayoutCase{4, 248, {188, 166, 144, 122}}),
                         [](const auto& param) { return std::to_string(param.param.entries) + "Entries"; });

TEST_F(CountdownWindowTest, CountsThreeTwoOneThenMountsInStoredOrderAndClosesOneAndAHalfSecondsLater) {
    platform.keychain().presetItem(KeychainHelper::kKeychainService, "smb://nas/Media", "s3cret");
    controller->showCountdown({ServerEntry{"smb://nas/Media", "alice", false, true},
                               ServerEntry{"afp://mac/Backup", "", false, true},
                               ServerEntry{"smb://nas/Archive", "bob", false, true}});

    EXPECT_EQ(countdownText(), "3 秒後に接続します…");
    platform.clock().advance(1);
    EXPECT_EQ(countdownText(), "2 秒後に接続します…");
    platform.clock().advance(1);
    EXPECT_EQ(countdownText(), "1 秒後に接続します…");
    EXPECT_EQ(opened(), std::vector<std::string>{});

    platform.clock().advance(1);
    EXPECT_EQ(countdownText(), kStarting);
    EXPECT_EQ(opened(), (std::vector<std::string>{"alice at smb://nas/Media", "afp://mac/Backup",
                                                  "bob at smb://nas/Archive"}));
    EXPECT_EQ(controller->timer, nullptr);
    EXPECT_EQ(platform.clock().activeTimerCount(), 0u);

    platform.clock().advance(1.25);
    EXPECT_TRUE(controller->window->isVisible());
    platform.clock().advance(0.25);
    EXPECT_FALSE(controller->window->isVisible());
    EXPECT_EQ(countdownWindow(), nullptr);

    platform.clock().advance(10);
    EXPECT_EQ(opened().size(), 3u) << "mounted again after the countdown";
}

TEST_F(CountdownWindowTest, WithNoEntriesTheCountdownEndsMountingNothingAndCloses) {
    controller->showCountdown({});
    platform.clock().advance(3);
    EXPECT_EQ(countdownText(), kStarting);
    EXPECT_EQ(opened(), std::vector<std::string>{});
    platform.clock().advance(1.5);
    EXPECT_FALSE(controller->window->isVisible());
}

TEST_F(CountdownWindowTest, ConnectNowMountsAtOnceStopsTheCountdownAndClosesOneAndAHalfSecondsAfterTheClick) {
    controller->showCountdown(servers(2));
    platform.clock().advance(1);

    ASSERT_TRUE(click("今すぐ接続"));
    EXPECT_EQ(countdownText(), kStarting);
    EXPECT_EQ(opened(), (std::vector<std::string>{"smb://nas0/Share0", "smb://nas1/Share1"}));
    EXPECT_EQ(platform.clock().activeTimerCount(), 0u);

    platform.clock().advance(1.25);
    EXPECT_EQ(countdownText(), kStarting) << "the countdown went on";
    EXPECT_TRUE(controller->window->isVisible());
    platform.clock().advance(0.25);
    EXPECT_FALSE(controller->window->isVisible());
    platform.clock().advance(5);
    EXPECT_EQ(opened().size(), 2u);
}

// A second click asks for the mounts again: one still under way is joined
// (no second password prompt or failure notice), one that has ended is made
// again.
TEST_F(CountdownWindowTest, ASecondClickOnConnectNowMountsAgainWhatIsNoLongerUnderWay) {
    controller->showCountdown(servers(2));
    ASSERT_TRUE(click("今すぐ接続"));
    ASSERT_TRUE(platform.workspace().finishMount(*platform::Url::parse("smb://nas1/Share1"), platform::MountOutcome::failed));
    platform.clock().drain();
    platform.clock().advance(1);
    ASSERT_TRUE(click("今すぐ接続"));
    EXPECT_EQ(opened(), (std::vector<std::string>{"smb://nas0/Share0", "smb://nas1/Share1", "smb://nas1/Share1"}));
    EXPECT_TRUE(controller->connectButton->isEnabled());
}

TEST_F(CountdownWindowTest, CancelClosesAtOnceAndNothingIsMounted) {
    controller->showCountdown(servers(2));
    platform.clock().advance(1);

    ASSERT_TRUE(click("キャンセル"));
    EXPECT_TRUE(controller->cancelled);
    EXPECT_FALSE(controller->window->isVisible());
    EXPECT_EQ(controller->timer, nullptr);
    EXPECT_EQ(platform.clock().activeTimerCount(), 0u);

    platform.clock().advance(10);
    EXPECT_EQ(countdownText(), "2 秒後に接続します…");
    EXPECT_EQ(opened(), std::vector<std::string>{});
}

// The close control is the user saying no, at any point before the window
// would close by itself: nothing is mounted, also by a click that comes later.
TEST_F(CountdownWindowTest, TheCloseControlCancelsLikeTheCancelButton) {
    controller->showCountdown(servers(2));
    platform.clock().advance(2);

    ASSERT_TRUE(platform.windows().clickCloseControl(*controller->window));
    EXPECT_TRUE(controller->cancelled);
    EXPECT_FALSE(controller->window->isVisible());
    EXPECT_EQ(platform.clock().activeTimerCount(), 0u);
    platform.clock().advance(10);
    controller->connectNow();
    EXPECT_EQ(countdownText(), kStarting);
    EXPECT_EQ(opened(), std::vector<std::string>{});
}

TEST_F(CountdownWindowTest, ClosingTheWindowStopsTheTimerButDoesNotCancel) {
    controller->showCountdown(servers(1));
    controller->window->close();
    EXPECT_EQ(controller->timer, nullptr);
    EXPECT_FALSE(controller->cancelled);
    platform.clock().advance(5);
    EXPECT_EQ(countdownText(), "3 秒後に接続します…");
    EXPECT_EQ(opened(), std::vector<std::string>{});
}

TEST_F(CountdownWindowTest, ANewCountdownStartsAfreshAndTheEarlierTimerNoLongerTicks) {
    controller->showCountdown(servers(1));
    platform.clock().advance(2);
    controller->cancelConnect();

    controller->showCountdown(servers(2));
    EXPECT_FALSE(controller->cancelled);
    EXPECT_EQ(controller->remaining, 3);
    EXPECT_EQ(controller->entries.size(), 2u);
    platform.clock().advance(2);
    EXPECT_EQ(countdownText(), "1 秒後に接続します…");
    platform.clock().advance(10);
    EXPECT_EQ(opened(), (std::vector<std::string>{"smb://nas0/Share0", "smb://nas1/Share1"}));
}

TEST_F(CountdownWindowTest, AShowCountdownWhileOneRunsLeavesASingleTimer) {
    controller->showCountdown(servers(1));
    platform.clock().advance(1);
    controller->showCountdown(servers(1));
    EXPECT_EQ(platform.clock().activeTimerCount(), 1u);
    platform.clock().advance(20);
    EXPECT_EQ(opened(), std::vector<std::string>{"smb://nas0/Share0"});
}

TEST_F(CountdownWindowTest, AReleasedControllerIsNotKeptAliveByItsTimerAndItsTicksDoNothing) {
    controller->showCountdown(servers(1));
    const std::weak_ptr<AutoConnectCountdownWindowController> watched = controller;
    controller.reset();
    EXPECT_TRUE(watched.expired());

    platform.clock().advance(10);
    EXPECT_EQ(opened(), std::vector<std::string>{});
}

TEST_F(CountdownWindowTest, AReleasedControllerIsNotKeptAliveByItsDelayedClose) {
    controller->showCountdown(servers(1));
    ASSERT_TRUE(click("今すぐ接続"));
    auto window = controller->window;
    const std::weak_ptr<AutoConnectCountdownWindowController> watched = controller;
    controller.reset();
    EXPECT_TRUE(watched.expired());

    platform.clock().advance(2);
    EXPECT_TRUE(window->isVisible()) << "the close ran without its controller";
}

}  // namespace
}  // namespace lanterra
