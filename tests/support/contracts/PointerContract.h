#pragma once

// What every window server shows of a button that is a picture and a link:
// the picture alone at its size, its tooltip, the pointer's shape over its
// cursor rectangles, and a click that sends its action. Instantiated per
// implementation with the window driver of WindowContract.h, which adds:
//
//   std::string shownToolTip(const View&);
//   Cursor cursorAt(const View&, Point);        // the pointer moved there
//   Size shownImageSize(const Button&);         // {0, 0}: no picture shown

#include <gtest/gtest.h>

#include "support/contracts/WindowContract.h"
#include "TestPaths.h"

namespace lanterra::testsupport {

// A 60 x 24 picture button whose left half is a link.
class HalfLinkButton final : public platform::Button {
public:
    using Button::Button;
    void resetCursorRects() override {
        addCursorRect(platform::Rect::make(0, 0, frame().size.width / 2, frame().size.height),
                      platform::Cursor::pointingHand);
    }
};

template <typename Driver>
class PointerContract : public ::testing::Test {
protected:
    Driver driver_;
};

TYPED_TEST_SUITE_P(PointerContract);

TYPED_TEST_P(PointerContract, APictureButtonShowsItsPictureTooltipAndCursorAndSendsItsAction) {
    auto& user = this->driver_;
    SampleWindow sample;
    auto link = std::make_shared<HalfLinkButton>(platform::Rect::make(120, 80, 60, 24));
    platform::Image picture;
    picture.name = std::string(LANTERRA_SOURCE_RESOURCES_DIR) + "/AppsLogo.png";
    picture.size = {60, 24};
    link->setImage(picture);
    link->setImagePosition(platform::ImagePosition::imageOnly);
    link->setBordered(false);
    link->setToolTip("Opens the page");
    link->setTarget(sample.journal);
    link->setAction("openPage:");
    sample.window->contentView()->addSubview(link);
    sample.window->makeKeyAndOrderFront(nullptr);

    EXPECT_EQ(user.shownImageSize(*link), (platform::Size{60, 24}));
    EXPECT_EQ(user.shownButtonTitle(*link), "");
    EXPECT_EQ(user.shownToolTip(*link), "Opens the page");
    EXPECT_EQ(user.cursorAt(*link, {10, 12}), platform::Cursor::pointingHand);
    EXPECT_EQ(user.cursorAt(*link, {50, 12}), platform::Cursor::arrow);
    EXPECT_EQ(user.cursorAt(*sample.press, {10, 10}), platform::Cursor::arrow);

    user.click(*link);
    EXPECT_EQ(sample.journal->entries, (std::vector<std::string>{"openPage:"}));
}

REGISTER_TYPED_TEST_SUITE_P(PointerContract, APictureButtonShowsItsPictureTooltipAndCursorAndSendsItsAction);

}  // namespace lanterra::testsupport
