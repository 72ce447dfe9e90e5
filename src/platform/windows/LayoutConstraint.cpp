/*
 * Turns constraints into offsets stored on one view. Activation locks the weak anchors, checks
 * that the shape is one the layer handles, and passes the offset to View::constrain on the child,
 * or on the view itself for a width or height, which re-places that view. No solver state is kept
 * here.
 */
#include "platform/windows/LayoutConstraint.h"

#include "platform/windows/View.h"

namespace lanterra::platform {

namespace {
bool isDimension(LayoutAttribute attribute) {
    return attribute == LayoutAttribute::width || attribute == LayoutAttribute::height;
}
}  // namespace

LayoutConstraint constraintEqualToAnchor(const LayoutAnchor& anchor, const LayoutAnchor& other, double constant) {
    return LayoutConstraint(anchor, other, constant);
}

LayoutConstraint constraintEqualToConstant(const LayoutAnchor& anchor, double constant) {
    return LayoutConstraint(anchor, std::nullopt, constant);
}

bool LayoutConstraint::activateConstraints(const std::vector<LayoutConstraint>& constraints) {
    bool all = true;
    // The activation comes first, so every constraint is tried even after one has failed.
    for (const auto& constraint : constraints) all = constraint.activate() && all;
    return all;
}

bool LayoutConstraint::activateDimension() const {
    auto view = first_.view.lock();
    if (!view || !isDimension(first_.attribute) || constant_ < 0) return false;
    view->constrain(first_.attribute, constant_);
    return true;
}

bool LayoutConstraint::activate() const {
    if (!second_) return activateDimension();
    auto first = first_.view.lock();
    auto second = second_->view.lock();
    if (!first || !second || first_.attribute != second_->attribute || isDimension(first_.attribute)) return false;
    // Either way round: the child's line at a distance from its container's.
    if (first->superview() == second) first->constrain(first_.attribute, constant_);
    else if (second->superview() == first) second->constrain(first_.attribute, -constant_);
    else return false;
    return true;
}

}  // namespace lanterra::platform
