#pragma once

#include <memory>
#include <vector>

namespace lanterra::platform {

class View;

enum class LayoutAttribute { centerX, centerY };

// One edge or centre line of a view, for constraints between views.
struct LayoutAnchor {
    std::weak_ptr<View> view;
    LayoutAttribute attribute = LayoutAttribute::centerX;
};

// "first equals second". The layer solves the constraints its windows
// need: a view's centre line equal to the same centre line of its
// superview, which keeps the view centred in its container whatever size
// the container gets. Constraints of any other shape are not taken.
class LayoutConstraint {
public:
    LayoutConstraint(LayoutAnchor first, LayoutAnchor second) : first_(std::move(first)), second_(std::move(second)) {}

    // Applies each constraint from now on. False when one of them has a
    // shape the layer does not solve (that one is left out).
    static bool activateConstraints(const std::vector<LayoutConstraint>& constraints);

    const LayoutAnchor& first() const { return first_; }
    const LayoutAnchor& second() const { return second_; }

private:
    bool activate() const;

    LayoutAnchor first_;
    LayoutAnchor second_;
};

// `anchor` equal to `other`.
LayoutConstraint constraintEqualToAnchor(const LayoutAnchor& anchor, const LayoutAnchor& other);

}  // namespace lanterra::platform
