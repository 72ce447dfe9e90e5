#pragma once

#include <memory>
#include <string>

#include "platform/ColorRole.h"
#include "platform/Control.h"

namespace lanterra::platform {

enum class LineBreakMode { clipping, truncatingTail };

// Text in a window: a static label or, editable and bordered, a field the
// user types into (what is typed flows back into stringValue at once). The
// text is UTF-8 and shown as it stands.
//
// Still to come with the windows that need them: wrapping labels (maximum
// number of lines).
class TextField : public Control {
public:
    using Control::Control;

    // A single-line label: not editable, not selectable, no border, no
    // background, in the default font.
    static std::shared_ptr<TextField> labelWithString(std::string text);

    const std::string& stringValue() const { return stringValue_; }
    void setStringValue(std::string text);

    // Shown, dimmed, while an editable field is empty.
    const std::string& placeholderString() const { return placeholder_; }
    void setPlaceholderString(std::string placeholder);

    // How a label too long for its frame is cut.
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode);

    // Whether what is typed is hidden (a password field).
    virtual bool isSecure() const { return false; }

    ColorRole textColor() const { return textColor_; }
    void setTextColor(ColorRole color);

    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable);
    bool isBordered() const { return bordered_; }
    void setBordered(bool bordered);
    bool drawsBackground() const { return drawsBackground_; }
    void setDrawsBackground(bool draws);

private:
    std::string stringValue_;
    std::string placeholder_;
    LineBreakMode lineBreakMode_ = LineBreakMode::clipping;
    ColorRole textColor_ = ColorRole::label;
    bool editable_ = true;
    bool selectable_ = true;
    bool bordered_ = true;
    bool drawsBackground_ = true;
};

}  // namespace lanterra::platform
