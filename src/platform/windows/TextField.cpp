/*
 * Builds preset labels and applies settings. Each setter compares with the stored value first and
 * calls changed() only on a real difference, so the change handler gets no notification for
 * repeated values.
 */
#include "platform/windows/TextField.h"

namespace lanterra::platform {

std::shared_ptr<TextField> TextField::labelWithString(std::string text) {
    auto label = std::make_shared<TextField>();
    // Fields are set directly, so building a label sends no change notification.
    label->stringValue_ = std::move(text);
    label->editable_ = false;
    label->selectable_ = false;
    label->bordered_ = false;
    label->drawsBackground_ = false;
    return label;
}

std::shared_ptr<TextField> TextField::wrappingLabelWithString(std::string text) {
    auto label = labelWithString(std::move(text));
    // Only the line break mode differs from a plain label.
    label->lineBreakMode_ = LineBreakMode::wordWrapping;
    return label;
}

void TextField::setMaximumNumberOfLines(int lines) {
    // Negative counts mean the same as 0, as many lines as the frame holds: -3 is stored as 0, and
    // nothing is sent when the value was already 0.
    if (lines < 0) lines = 0;
    if (lines == maximumNumberOfLines_) return;
    maximumNumberOfLines_ = lines;
    changed();
}

void TextField::setStringValue(std::string text) {
    if (text == stringValue_) return;
    stringValue_ = std::move(text);
    changed();
}

void TextField::setPlaceholderString(std::string placeholder) {
    if (placeholder == placeholder_) return;
    placeholder_ = std::move(placeholder);
    changed();
}

void TextField::setLineBreakMode(LineBreakMode mode) {
    if (mode == lineBreakMode_) return;
    lineBreakMode_ = mode;
    changed();
}

void TextField::setTextColor(ColorRole color) {
    if (color == textColor_) return;
    textColor_ = color;
    changed();
}

void TextField::setEditable(bool editable) {
    if (editable == editable_) return;
    editable_ = editable;
    changed();
}

void TextField::setSelectable(bool selectable) {
    if (selectable == selectable_) return;
    selectable_ = selectable;
    changed();
}

void TextField::setBordered(bool bordered) {
    if (bordered == bordered_) return;
    bordered_ = bordered;
    changed();
}

void TextField::setDrawsBackground(bool draws) {
    if (draws == drawsBackground_) return;
    drawsBackground_ = draws;
    changed();
}

}  // namespace lanterra::platform
