#pragma once

#include <memory>
#include <optional>

#include "platform/windows/Font.h"
#include "platform/windows/View.h"

namespace lanterra::platform {

enum class TextAlignment { natural, left, center, right };

// A view the user acts on, or that shows a value: labels, text fields,
// buttons. Like a menu item, its action stays inspectable: a selector name
// and a target held weakly.
class Control : public View {
public:
    using View::View;

    const std::optional<Selector>& action() const { return action_; }
    void setAction(std::optional<Selector> action) { action_ = std::move(action); }
    std::shared_ptr<Object> target() const { return target_.lock(); }
    void setTarget(const std::shared_ptr<Object>& target) { target_ = target; }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }

    const Font& font() const { return font_; }
    void setFont(Font font);

    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment alignment);

    // Sends the action to the target with this control as sender. False when
    // there is no action, no target or the target does not respond.
    bool sendAction();

private:
    std::optional<Selector> action_;
    std::weak_ptr<Object> target_;
    bool enabled_ = true;
    long tag_ = 0;
    Font font_ = Font::defaultFont();
    TextAlignment alignment_ = TextAlignment::natural;
};

}  // namespace lanterra::platform
