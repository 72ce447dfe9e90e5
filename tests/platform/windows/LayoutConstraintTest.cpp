// Constraints between a view and its container: where they place the view,
// also after the container changes size, and the shapes that are refused.

#include <gtest/gtest.h>

#include "platform/windows/LayoutConstraint.h"
#include "platform/windows/View.h"

namespace lanterra::platform {
namespace {

struct Placed {
    std::shared_ptr<View> container = View::make(Rect::make(0, 0, 100, 42));
    std::shared_ptr<View> child = View::make(Rect::make(7, 9, 10, 10));
    Placed() {
        child->setTranslatesAutoresizingMaskIntoConstraints(false);
        container->addSubview(child);
    }
};

struct PlacementCase {
    std::string name;
    std::function<std::vector<LayoutConstraint>(View& child, View& container)> constraints;
    Rect placed;         // in the 100 x 42 container
    Rect afterResizing;  // once the container is 200 x 60
};

class LayoutConstraintTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(LayoutConstraintTest, PlacesTheViewAndKeepsItPlaced) {
    Placed views;
    ASSERT_TRUE(LayoutConstraint::activateConstraints(GetParam().constraints(*views.child, *views.container)));
    EXPECT_EQ(views.child->frame(), GetParam().placed);
    views.container->setFrame(Rect::make(0, 0, 200, 60));
    EXPECT_EQ(views.child->frame(), GetParam().afterResizing);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LayoutConstraintTest,
    ::testing::Values(
        // Vertical offsets count downwards: top + 4 is 4 points below the top.
        PlacementCase{"TopAndBottomInsetsSetTheHeight",
                      [](View& c, View& p) {
                          return std::vector{constraintEqualToAnchor(c.topAnchor(), p.topAnchor(), 4),
                                             constraintEqualToAnchor(c.bottomAnchor(), p.bottomAnchor(), -4)};
                      },
                      Rect::make(7, 4, 10, 34), Rect::make(7, 4, 10, 52)},
        PlacementCase{"CentredWithFixedSizeBelowTheTop",
                      [](View& c, View& p) {
                          return std::vector{constraintEqualToAnchor(c.centerXAnchor(), p.centerXAnchor()),
                                             constraintEqualToAnchor(c.topAnchor(), p.topAnchor(), 4),
                                             constraintEqualToConstant(c.widthAnchor(), 34),
                                             constraintEqualToConstant(c.heightAnchor(), 20)};
                      },
                      Rect::make(33, 18, 34, 20), Rect::make(83, 36, 34, 20)},
        // Written the other way round: the container's line equals the view's.
        PlacementCase{"ContainerFirstMirrorsTheConstant",
                      [](View& c, View& p) {
                          return std::vector{constraintEqualToAnchor(p.bottomAnchor(), c.bottomAnchor(), 6),
                                             constraintEqualToAnchor(c.centerYAnchor(), p.centerYAnchor(), 0)};
                      },
                      Rect::make(7, 6, 10, 10), Rect::make(7, 6, 10, 10)}),
    [](const ::testing::TestParamInfo<PlacementCase>& param) { return param.param.name; });

TEST(LayoutConstraintShapes, ConstraintsTheLayerDoesNotSolveAreLeftOut) {
    Placed views;
    auto stranger = View::make(Rect::make(0, 0, 5, 5));
    auto& child = *views.child;
    auto& container = *views.container;
    EXPECT_FALSE(LayoutConstraint::activateConstraints({constraintEqualToAnchor(child.topAnchor(), stranger->topAnchor())}));
    EXPECT_FALSE(LayoutConstraint::activateConstraints(
        {constraintEqualToAnchor(child.topAnchor(), container.bottomAnchor())}));
    EXPECT_FALSE(LayoutConstraint::activateConstraints(
        {constraintEqualToAnchor(child.widthAnchor(), container.widthAnchor())}));
    EXPECT_FALSE(LayoutConstraint::activateConstraints({constraintEqualToConstant(child.topAnchor(), 3)}));
    EXPECT_EQ(child.frame(), Rect::make(7, 9, 10, 10));
}

}  // namespace
}  // namespace lanterra::platform
