#pragma once

#include <memory>

#include "platform/windows/View.h"

namespace lanterra::platform {

enum class BorderType { noBorder, bezelBorder };

// A view that shows part of a larger document view and scrolls it. The
// document view is its only subview, placed at the top left of the visible
// area; a document taller than the scroll view scrolls vertically.
class ScrollView : public View {
public:
    using View::View;

    static std::shared_ptr<ScrollView> make(Rect frame) { return std::make_shared<ScrollView>(frame); }

    bool hasVerticalScroller() const { return hasVerticalScroller_; }
    void setHasVerticalScroller(bool has);

    BorderType borderType() const { return borderType_; }
    void setBorderType(BorderType type);

    std::shared_ptr<View> documentView() const;
    // Replaces the document view; null removes it.
    void setDocumentView(std::shared_ptr<View> view);

private:
    bool hasVerticalScroller_ = false;
    BorderType borderType_ = BorderType::noBorder;
};

}  // namespace lanterra::platform
