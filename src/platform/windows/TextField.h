#pragma once

#include <memory>
#include <string>

#include "platform/windows/ColorRole.h"
#include "platform/windows/Control.h"

namespace lanterra::platform {

enum class LineBreakMode {
    clipping,
    truncatingTail,
    // Breaks lines between words (inside a word only when it is longer
    // than a line); what a wrapping label does.
    wordWrapping,
};

// Text in a window: a static label or, editable and bordered, a field the
// user types into (what is typed flows back into stringValue at once). The
// text is UTF-8 and shown as it stands.
class TextField : public Control {
public:
    using Control::Control;

    // A single-line label: not editable, not selectable, no border, no
    // background, in the default font.
    static std::shared_ptr<TextField> labelWithString(std::string text);
    // A label that wraps its text over as many lines as its frame holds (or
    // maximumNumberOfLines, when set), in the default font.
    static std::shared_ptr<TextField> wrappingLabelWithString(std::string text);

    const std::string& stringValue() const { return stringValue_; }
    void setStringValue(std::string text);

    // Shown, dimmed, while an editable field is empty.
    const std::string& placeholderString() const { return placeholder_; }
    void setPlaceholderString(std::string placeholder);

    // How a label too long for its frame is cut.
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode);

    // The most lines a wrapping label shows; what does not fit is cut
    // after the last one. 0: as many as the frame holds.
    int maximumNumberOfLines() const { return maximumNumberOfLines_; }
    void setMaximumNumberOfLines(int lines);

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
    int maximumNumberOfLines_ = 0;
    ColorRole textColor_ = ColorRole::label;
    bool editable_ = true;
    bool selectable_ = true;
    bool bordered_ = true;
    bool drawsBackground_ = true;
};

}  // namespace lanterra::platform
