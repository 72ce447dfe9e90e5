// One row of the system access window: its layout and its two states.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "permissions/PermissionRowView.h"
#include "platform/headless/HeadlessPlatform.h"

namespace lanterra {
namespace {

using platform::ColorRole;
using platform::Rect;

// The fixture puts only three strings in the bundle: the two status words and the Finder title.
// Every other key the row asks for has no text, so it shows as the key itself, as the detail and
// button checks below expect.
class PermissionRowViewTest : public ::testing::Test {
protected:
    PermissionRowViewTest() {
        platform.mainBundle().setLocalizedString("perm.status.granted", "Granted");
        platform.mainBundle().setLocalizedString("perm.status.denied", "Missing");
        platform.mainBundle().setLocalizedString("perm.finder.title", "Automation: Finder");
    }

    // Rows read this platform's bundle, so the strings set in the constructor have to be there
    // before any row is made.
    headless::HeadlessPlatform platform;
};

// At the window's width of 580 the text column is 368 wide (x 18 to 386),
// the status label starts at 386 and the button ends flush at 580.
TEST_F(PermissionRowViewTest, LaysOutItsFiveViewsForTheWindowsWidth) {
    // Worked layout at width 580. The title runs from 18 to 386. The status label runs from 386 to
    // 434, then an 8-point gap, then the 138-wide button from 442 to 580. Vertically, the label (y
    // 23, height 18) and the button (y 18, height 28) both centre on 32, half of 64. The dot's
    // centre at 50 matches the title's centre (41 + 9).
    auto row = PermissionRowView::make(ConnectPermissionKind::finderAutomation, 580);

    EXPECT_EQ(row->frame(), Rect::make(0, 0, 580, 64));
    EXPECT_EQ(row->statusDot->frame(), Rect::make(0, 45, 10, 10));
    EXPECT_EQ(row->titleLabel->frame(), Rect::make(18, 41, 368, 18));
    EXPECT_EQ(row->detailLabel->frame(), Rect::make(18, 5, 368, 32));
    EXPECT_EQ(row->statusLabel->frame(), Rect::make(386, 23, 48, 18));
    EXPECT_EQ(row->requestButton->frame(), Rect::make(442, 18, 138, 28));
    // Subview order is the order the row adds them: dot, title, detail, status, button.
    const std::vector<std::shared_ptr<platform::View>> order = {row->statusDot, row->titleLabel, row->detailLabel,
                                                                row->statusLabel, row->requestButton};
    EXPECT_EQ(row->subviews(), order);
}

TEST_F(PermissionRowViewTest, LayingOutForAnotherWidthMovesTheRightColumnButNotTheRow) {
    auto row = PermissionRowView::make(ConnectPermissionKind::accessibility, 580);
    // The right column stays 194 wide (48 + 8 + 138). At 400, the text column shrinks to 400 − 18
    // − 194 = 188, the status label moves to 206 and the button to 262. The row's own frame keeps
    // its 580.
    row->layoutSubviews(400);
    EXPECT_EQ(row->frame(), Rect::make(0, 0, 580, 64));
    EXPECT_EQ(row->titleLabel->frame(), Rect::make(18, 41, 188, 18));
    EXPECT_EQ(row->statusLabel->frame(), Rect::make(206, 23, 48, 18));
    EXPECT_EQ(row->requestButton->frame(), Rect::make(262, 18, 138, 28));
}

TEST_F(PermissionRowViewTest, ShowsTheKindsTextsCutToTheirSpace) {
    auto row = PermissionRowView::make(ConnectPermissionKind::finderAutomation, 580);
    EXPECT_EQ(row->titleLabel->stringValue(), "Automation: Finder");
    EXPECT_EQ(row->titleLabel->font(), platform::Font::boldSystemFont(13));
    EXPECT_EQ(row->titleLabel->lineBreakMode(), platform::LineBreakMode::truncatingTail);
    EXPECT_EQ(row->detailLabel->stringValue(), "perm.finder.detail");
    EXPECT_EQ(row->detailLabel->lineBreakMode(), platform::LineBreakMode::wordWrapping);
    EXPECT_EQ(row->detailLabel->maximumNumberOfLines(), 2);
    EXPECT_EQ(row->detailLabel->font(), platform::Font::systemFont(11));
    EXPECT_EQ(row->detailLabel->textColor(), ColorRole::secondaryLabel);
    EXPECT_EQ(row->statusLabel->alignment(), platform::TextAlignment::right);
    // The button has neither target nor action, so it does nothing until whoever holds the row
    // wires it.
    EXPECT_EQ(row->requestButton->title(), "perm.request_access");
    EXPECT_EQ(row->requestButton->target(), nullptr);
    EXPECT_FALSE(row->requestButton->action().has_value());
}

TEST_F(PermissionRowViewTest, BeforeTheFirstStatusTheDotHasNoColourAndTheStatusIsEmpty) {
    auto row = PermissionRowView::make(ConnectPermissionKind::accessibility, 580);
    EXPECT_FALSE(row->statusDot->backgroundColor().has_value());
    // A radius of 5 is half the dot's 10-point side, which draws it as a circle.
    EXPECT_EQ(row->statusDot->cornerRadius(), 5);
    EXPECT_EQ(row->statusLabel->stringValue(), "");
    EXPECT_TRUE(row->requestButton->isEnabled());
}

TEST_F(PermissionRowViewTest, GrantedThenMissingTurnsTheRowRedAndEnablesTheButtonAgain) {
    auto row = PermissionRowView::make(ConnectPermissionKind::systemEventsAutomation, 580);

    // Each updateStatus call sets the dot, the label text, the label colour and the button
    // together. A later false fully replaces an earlier true.
    row->updateStatus(true);
    EXPECT_EQ(row->statusDot->backgroundColor(), ColorRole::systemGreen);
    EXPECT_EQ(row->statusLabel->stringValue(), "Granted");
    EXPECT_EQ(row->statusLabel->textColor(), ColorRole::secondaryLabel);
    EXPECT_FALSE(row->requestButton->isEnabled());

    row->updateStatus(false);
    EXPECT_EQ(row->statusDot->backgroundColor(), ColorRole::systemRed);
    EXPECT_EQ(row->statusLabel->stringValue(), "Missing");
    EXPECT_EQ(row->statusLabel->textColor(), ColorRole::systemRed);
    EXPECT_TRUE(row->requestButton->isEnabled());
}

}  // namespace
}  // namespace lanterra
