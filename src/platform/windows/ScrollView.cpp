/*
 * Keeps the document view as the first subview, so replacing it means removing the old subview
 * before adding the new one.
 */
#include "platform/windows/ScrollView.h"

namespace lanterra::platform {

void ScrollView::setHasVerticalScroller(bool has) {
    if (has == hasVerticalScroller_) return;
    hasVerticalScroller_ = has;
    changed();
}

void ScrollView::setBorderType(BorderType type) {
    if (type == borderType_) return;
    borderType_ = type;
    changed();
}

std::shared_ptr<View> ScrollView::documentView() const {
    return subviews().empty() ? nullptr : subviews().front();
}

void ScrollView::setDocumentView(std::shared_ptr<View> view) {
    // Setting the current document view again changes nothing; any other view, or null, drops the
    // old one.
    if (view && view == documentView()) return;
    if (auto old = documentView()) old->removeFromSuperview();
    if (view) addSubview(std::move(view));
}

}  // namespace lanterra::platform
