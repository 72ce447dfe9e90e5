#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <string>

#include "platform/windows/Cursor.h"
#include "platform/windows/ColorRole.h"
#include "platform/values/Geometry.h"
#include "platform/windows/LayoutConstraint.h"
#include "platform/runtime/Object.h"

namespace lanterra::platform {

class Window;

// A rectangle of a window, holding subviews. Its frame is in its superview's
// coordinates (a window's content view: in the window's content area),
// origin at the bottom left. Always owned through a shared_ptr.
//
// Views are a retained model: the program builds and changes them; the
// implementation that shows them renders them and keeps in step through the
// change handler. Subclasses (labels, buttons, rows of the program's own)
// call changed() whenever something that shows changes.
class View : public Object {
public:
    explicit View(Rect frame = {}) : frame_(frame) {}

    static std::shared_ptr<View> make(Rect frame) { return std::make_shared<View>(frame); }

    const Rect& frame() const { return frame_; }
    void setFrame(Rect frame);

    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);

    // The text shown when the pointer rests over the view; empty for none.
    const std::string& toolTip() const { return toolTip_; }
    void setToolTip(std::string toolTip);

    // The view's bounds: its own coordinates, origin at its bottom left.
    Rect bounds() const { return Rect{Point{}, frame_.size}; }

    // Cursor rectangles. The implementation that shows the view asks for
    // them (updateCursorRects) when it shows it and whenever its frame
    // changes; a view declares its own by overriding resetCursorRects and
    // calling addCursorRect there. Over the rest of the view the pointer
    // keeps its usual shape.
    virtual void resetCursorRects() {}
    void addCursorRect(Rect rect, Cursor cursor) { cursorRects_.push_back(CursorRect{rect, cursor}); }
    // Drops the rectangles and asks for them again.
    void updateCursorRects();
    const std::vector<CursorRect>& cursorRects() const { return cursorRects_; }

    // What fills the view behind its subviews: nothing (transparent) until
    // set. With a corner radius the filled area has rounded corners; a
    // square view with a radius of half its side shows as a disc.
    const std::optional<ColorRole>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<ColorRole> color);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);

    // Subviews, back to front.
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    // Adds `view` in front of the others, taking it from its former superview.
    void addSubview(std::shared_ptr<View> view);
    void removeFromSuperview();
    std::shared_ptr<View> superview() const { return superview_.lock(); }

    // Whether the frame set by the program places the view. When false, the
    // view's active constraints place it (its size stays as set).
    bool translatesAutoresizingMaskIntoConstraints() const { return translatesMask_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool translates);
    LayoutAnchor centerXAnchor() { return LayoutAnchor{weakView(), LayoutAttribute::centerX}; }
    LayoutAnchor centerYAnchor() { return LayoutAnchor{weakView(), LayoutAttribute::centerY}; }
    LayoutAnchor topAnchor() { return LayoutAnchor{weakView(), LayoutAttribute::top}; }
    LayoutAnchor bottomAnchor() { return LayoutAnchor{weakView(), LayoutAttribute::bottom}; }
    LayoutAnchor widthAnchor() { return LayoutAnchor{weakView(), LayoutAttribute::width}; }
    LayoutAnchor heightAnchor() { return LayoutAnchor{weakView(), LayoutAttribute::height}; }
    // Keeps this view centred in its superview along the axes asked for,
    // from now on (what an active centring constraint does).
    void centerInSuperview(bool horizontally, bool vertically);
    // Keeps `attribute` of this view at `offset` from the same line of its
    // superview (counted rightwards and downwards), or, for a width or
    // height, at `offset` points, from now on.
    void constrain(LayoutAttribute attribute, double offset);

    // The window this view is in (through its superviews), if any.
    std::shared_ptr<Window> window() const;

    // Set by the implementation while it shows this view; called after each
    // change of what shows, including the list of subviews.
    void setChangeHandler(std::function<void(View&)> handler) { changeHandler_ = std::move(handler); }

protected:
    void changed();
    // Makes `views` the subviews, back to front, in one change.
    void replaceSubviews(std::vector<std::shared_ptr<View>> views);

private:
    std::weak_ptr<View> weakView() { return std::static_pointer_cast<View>(shared_from_this()); }
    // Places the constrained subviews within this view's current size.
    void layoutConstrainedSubviews();
    void placeByConstraints();

private:
    friend class Window;
    Rect frame_;
    bool hidden_ = false;
    std::string toolTip_;
    std::vector<CursorRect> cursorRects_;

    std::optional<ColorRole> backgroundColor_;
    double cornerRadius_ = 0;
    bool translatesMask_ = true;
    // The constrained lines and dimensions, each an offset from the
    // superview's same line, or a size.
    struct Placement {
        std::optional<double> centerX, centerY, top, bottom, width, height;
    };
    Placement placement_;
    std::vector<std::shared_ptr<View>> subviews_;
    std::weak_ptr<View> superview_;
    // Set on a window's content view.
    std::weak_ptr<Window> window_;
    std::function<void(View&)> changeHandler_;
};

}  // namespace lanterra::platform
