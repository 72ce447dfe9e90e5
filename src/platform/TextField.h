#pragma once

#include <memory>
#include <string>

#include "platform/ColorRole.h"
#include "platform/Control.h"

namespace lanterra::platform {

// Text in a window: a static label or, editable and bordered, a field the
// user types into. The text is UTF-8 and shown as it stands.
//
// Still to come with the windows that need them: placeholder text, the
// secure variant, wrapping labels (line break mode, maximum number of lines)
// and the user's typing flowing back into stringValue.
class TextField : public Control {
public:
    using Control::Control;

    // A single-line label: not editable, not selectable, no border, no
    // background, in the default font.
    static std::shared_ptr<TextField> labelWithString(std::string text);

    const std::string& stringValue() const { return stringValue_; }
    void setStringValue(std::string text);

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
    ColorRole textColor_ = ColorRole::label;
    bool editable_ = true;
    bool selectable_ = true;
    bool bordered_ = true;
    bool drawsBackground_ = true;
};

}  // namespace lanterra::platform
