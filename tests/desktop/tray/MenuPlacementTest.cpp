/*
 * Checks MenuPlacement::topLeft against a table of anchors and menu sizes on one fixed available
 * area, and names the failing case in each failure message.
 */
#include "platform/desktop/tray/MenuPlacement.h"

#include <gtest/gtest.h>

namespace lanterra::desktop {
namespace {

// One row of the table: a label for failure output, the point the menu is anchored at, the menu's
// size and the top-left corner it must get.
struct PlacementCase {
    const char* where;
    QPoint anchor;
    QSize size;
    QPoint expected;
};

// A 1000 x 800 screen whose available area leaves out a 30-pixel panel at
// the bottom: y 0 to 769.
const QRect available(0, 0, 1000, 770);

TEST(MenuPlacementTest, opensAtTheAnchorWhereThereIsRoomAndAwayFromTheEdgesWhereThereIsNot) {
    // The expectations keep the menu inside y 0 to 769. For example, an anchor at y 785 with a
    // 300-tall menu ends at 770 when placed at y 470. An anchor at y 471 would end at 771, so the
    // menu flips above to 471 - 300 = 171. Near the right edge at x 990, a 200-wide menu ends at
    // the anchor, at 790.
    const PlacementCase cases[] = {
        {"room below and right", {100, 50}, {200, 300}, {100, 50}},
        {"icon in a bottom panel: above the panel", {900, 785}, {200, 300}, {700, 470}},
        {"icon in a top panel: below it, right edge against the anchor", {990, 10}, {200, 300}, {790, 10}},
        {"icon in a left panel, low: above, not over the panel's end", {10, 760}, {200, 300}, {10, 460}},
        {"exactly fits below", {0, 470}, {200, 300}, {0, 470}},
        {"one pixel too tall for below", {0, 471}, {200, 300}, {0, 171}},
        {"taller than the screen: from the top", {300, 400}, {200, 900}, {300, 0}},
        {"wider than the screen: from the left", {300, 400}, {1200, 100}, {0, 400}},
        {"anchor left of the screen", {-50, 100}, {200, 300}, {0, 100}},
    };
    for (const auto& placement : cases) {
        // Streaming `where` into the assertion tells which row failed, because all rows run in one
        // test.
        EXPECT_EQ(MenuPlacement::topLeft(placement.anchor, placement.size, available), placement.expected)
            << placement.where;
    }
}

}  // namespace
}  // namespace lanterra::desktop
