/*
 * Implements a status item whose optional button only stores a title and a tool tip; the item's
 * own title and tool tip are read through that button.
 */
#include "platform/headless/menus/HeadlessStatusItem.h"

namespace lanterra::headless {

using namespace lanterra::platform;

// A plain store: setting a title or a tool tip has no other effect, and both start empty.
class HeadlessStatusItem::Button final : public StatusBarButton {
public:
    void setTitle(std::string title) override { title_ = std::move(title); }
    std::string title() const override { return title_; }
    void setToolTip(std::string toolTip) override { toolTip_ = std::move(toolTip); }
    std::string toolTip() const override { return toolTip_; }

private:
    std::string title_;
    std::string toolTip_;
};

// Delegates to the two-argument constructor, with variableStatusItemLength as the length.
HeadlessStatusItem::HeadlessStatusItem(bool hasButton) : HeadlessStatusItem(hasButton, variableStatusItemLength) {}

HeadlessStatusItem::HeadlessStatusItem(bool hasButton, double length)
    : button_(hasButton ? std::make_unique<Button>() : nullptr), length_(length) {}

HeadlessStatusItem::~HeadlessStatusItem() = default;

StatusBarButton* HeadlessStatusItem::button() { return button_.get(); }

void HeadlessStatusItem::setMenu(std::shared_ptr<Menu> menu) { menu_ = std::move(menu); }

std::shared_ptr<Menu> HeadlessStatusItem::menu() const { return menu_; }

bool HeadlessStatusItem::hasButton() const { return button_ != nullptr; }

// Without a button, the title and the tool tip both read as empty strings.
std::string HeadlessStatusItem::title() const { return button_ ? button_->title() : std::string(); }

std::string HeadlessStatusItem::toolTip() const { return button_ ? button_->toolTip() : std::string(); }

double HeadlessStatusItem::length() const { return length_; }

}  // namespace lanterra::headless
