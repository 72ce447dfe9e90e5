/*
 * Constraints are not kept. Activating one turns it directly into View::centerInSuperview on
 * whichever view is the other's child, and that view keeps the centring from then on.
 */
#include "platform/LayoutConstraint.h"

#include "platform/View.h"

namespace lanterra::platform {

LayoutConstraint constraintEqualToAnchor(const LayoutAnchor& anchor, const LayoutAnchor& other) {
    return LayoutConstraint(anchor, other);
}

bool LayoutConstraint::activateConstraints(const std::vector<LayoutConstraint>& constraints) {
    bool all = true;
    // activate() is called first, so one failed constraint does not skip the rest.
    for (const auto& constraint : constraints) all = constraint.activate() && all;
    return all;
}

bool LayoutConstraint::activate() const {
    auto first = first_.view.lock();
    auto second = second_.view.lock();
    // A view that is gone, or centreX paired with centreY, is rejected.
    if (!first || !second || first_.attribute != second_.attribute) return false;
    // Either way round: the child's centre equals its container's.
    std::shared_ptr<View> child;
    if (first->superview() == second) child = first;
    else if (second->superview() == first) child = second;
    else return false;
    if (first_.attribute == LayoutAttribute::centerX) child->centerInSuperview(true, false);
    else child->centerInSuperview(false, true);
    return true;
}

}  // namespace lanterra::platform
