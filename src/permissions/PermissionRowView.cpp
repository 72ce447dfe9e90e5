/*
 * Builds one permission row. Helpers create the dot, three labels and the button, and the
 * constructor keeps them in const members. make() then adds and places them once the row is owned
 * by a shared pointer, because View::addSubview takes shared_from_this(). Frames are fixed numbers
 * counted from the row's bottom edge. updateStatus later changes only colours, text and the
 * button's enabled state.
 */
#include "permissions/PermissionRowView.h"

#include "platform/runtime/Platform.h"

namespace lanterra {

using platform::Rect;

namespace {

std::shared_ptr<platform::View> makeStatusDot() {
    auto dot = platform::View::make(Rect{});
    // A circle once it is 10 x 10; no colour until the status is known.
    dot->setCornerRadius(5);
    return dot;
}

std::shared_ptr<platform::TextField> makeTitleLabel(ConnectPermissionKind kind) {
    auto label = platform::TextField::labelWithString(title(kind));
    label->setFont(platform::Font::boldSystemFont(13));
    label->setLineBreakMode(platform::LineBreakMode::truncatingTail);
    return label;
}

std::shared_ptr<platform::TextField> makeDetailLabel(ConnectPermissionKind kind) {
    auto label = platform::TextField::wrappingLabelWithString(detail(kind));
    label->setFont(platform::Font::systemFont(11));
    label->setTextColor(platform::ColorRole::secondaryLabel);
    label->setMaximumNumberOfLines(2);
    return label;
}

std::shared_ptr<platform::TextField> makeStatusLabel() {
    // Empty until updateStatus writes the granted or denied text.
    auto label = platform::TextField::labelWithString("");
    label->setFont(platform::Font::systemFont(12));
    label->setAlignment(platform::TextAlignment::right);
    return label;
}

std::shared_ptr<platform::Button> makeRequestButton(ConnectPermissionKind kind) {
    auto button = std::make_shared<platform::Button>();
    button->setTitle(requestButtonTitle(kind));
    button->setBezelStyle(platform::BezelStyle::rounded);
    return button;
}

std::string localized(const std::string& key) { return platform::current().mainBundle().localizedString(key); }

}  // namespace

// Subviews are not added here, because shared_from_this() cannot be used until construction has
// finished.
PermissionRowView::PermissionRowView(ConnectPermissionKind permissionKind, double width)
    : View(Rect::make(0, 0, width, rowHeight)),
      kind(permissionKind),
      statusDot(makeStatusDot()),
      titleLabel(makeTitleLabel(permissionKind)),
      detailLabel(makeDetailLabel(permissionKind)),
      statusLabel(makeStatusLabel()),
      requestButton(makeRequestButton(permissionKind)) {}

std::shared_ptr<PermissionRowView> PermissionRowView::make(ConnectPermissionKind kind, double width) {
    auto row = std::make_shared<PermissionRowView>(kind, width);
    row->addSubview(row->statusDot);
    row->addSubview(row->titleLabel);
    row->addSubview(row->detailLabel);
    row->addSubview(row->statusLabel);
    row->addSubview(row->requestButton);
    row->layoutSubviews(width);
    return row;
}

// For width 580, textWidth = 580 - 194 - 18 = 368; the status label spans x 386 to 434, then comes
// an 8-point gap, then the button from 442 to 580. The row is 64 high: the status label (23 to 41)
// and the button (18 to 46) are centred on y 32, and the dot (45 to 55) is centred on the title
// line (41 to 59).
void PermissionRowView::layoutSubviews(double width) {
    // The text column runs from x = 18 to where the status label begins.
    const double textWidth = width - rightColumnWidth - 18;
    statusDot->setFrame(Rect::make(0, 45, 10, 10));
    titleLabel->setFrame(Rect::make(18, 41, textWidth, 18));
    detailLabel->setFrame(Rect::make(18, 5, textWidth, 32));
    statusLabel->setFrame(Rect::make(width - rightColumnWidth, 23, statusWidth, 18));
    requestButton->setFrame(Rect::make(width - buttonWidth, 18, buttonWidth, 28));
}

void PermissionRowView::updateStatus(bool granted) {
    statusDot->setBackgroundColor(granted ? platform::ColorRole::systemGreen : platform::ColorRole::systemRed);
    statusLabel->setStringValue(localized(granted ? "perm.status.granted" : "perm.status.denied"));
    statusLabel->setTextColor(granted ? platform::ColorRole::secondaryLabel : platform::ColorRole::systemRed);
    requestButton->setEnabled(!granted);
}

}  // namespace lanterra
