#pragma once

#include <memory>
#include <optional>
#include <vector>

namespace lanterra::platform {

class View;

enum class LayoutAttribute { centerX, centerY, top, bottom, width, height };

// One edge, centre line or dimension of a view, for constraints between
// views. Vertical anchors count downwards, as in a page: a top anchor
// plus 4 lies 4 points below it, whatever way the view's coordinates run.
struct LayoutAnchor {
    std::weak_ptr<View> view;
    LayoutAttribute attribute = LayoutAttribute::centerX;
};

// "first equals second plus constant", or "first equals constant" for a
// dimension. The layer solves the constraints its windows need: a view's
// centre line, top or bottom edge at a distance from the same line of its
// superview, and a view's width or height fixed, so the view keeps its
// place in its container whatever size the container gets. Constraints of
// any other shape are not taken.
class LayoutConstraint {
public:
    LayoutConstraint(LayoutAnchor first, std::optional<LayoutAnchor> second, double constant)
        : first_(std::move(first)), second_(std::move(second)), constant_(constant) {}

    // Applies each constraint from now on. False when one of them has a
    // shape the layer does not solve (that one is left out).
    static bool activateConstraints(const std::vector<LayoutConstraint>& constraints);

    const LayoutAnchor& first() const { return first_; }
    const std::optional<LayoutAnchor>& second() const { return second_; }
    double constant() const { return constant_; }

private:
    bool activate() const;
    bool activateDimension() const;

    LayoutAnchor first_;
    std::optional<LayoutAnchor> second_;
    double constant_ = 0;
};

// `anchor` equal to `other` plus `constant`.
LayoutConstraint constraintEqualToAnchor(const LayoutAnchor& anchor, const LayoutAnchor& other, double constant = 0);
// The width or height `anchor` equal to `constant` points.
LayoutConstraint constraintEqualToConstant(const LayoutAnchor& anchor, double constant);

}  // namespace lanterra::platform
