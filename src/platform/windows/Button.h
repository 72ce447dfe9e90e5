#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/windows/Control.h"
#include "platform/windows/Image.h"

namespace lanterra::platform {

enum class BezelStyle {
    // The standard push button.
    rounded,
    // A button drawn without a bezel.
    borderless,
    // A flat square button without a shadow; with no border, only its
    // content shows.
    shadowlessSquare,
};

// Where a button shows its image against its title.
enum class ImagePosition {
    noImage,
    // The image alone, centred; the title does not show.
    imageOnly,
    imageLeft,
};

enum class ButtonType {
    // A push button: a click sends the action, nothing else changes.
    momentaryPushIn,
    // A check box: a click toggles its state, then sends the action.
    switchButton,
    // A push button whose content stays as it is while it is pressed.
    momentaryChange,
};

enum class ControlStateValue { off, on };

// A push button or a check box. Clicking it sends its action to its target
// with the button as sender; a check box's state is already the new one
// when its action arrives.
class Button : public Control {
public:
    using Control::Control;

    // A rounded push button with `title` that sends `action` to `target`.
    static std::shared_ptr<Button> buttonWithTitle(std::string title, const std::shared_ptr<Object>& target,
                                                   Selector action);

    // A check box with `title` that sends `action` to `target`; `target`
    // may be null and `action` empty for a box that is only read.
    static std::shared_ptr<Button> checkboxWithTitle(std::string title, const std::shared_ptr<Object>& target,
                                                     std::optional<Selector> action);

    ButtonType buttonType() const { return type_; }
    void setButtonType(ButtonType type);

    ControlStateValue state() const { return state_; }
    void setState(ControlStateValue state);

    // The key that presses the button while its window has the keyboard:
    // "\r" for Return, "\x1b" for Escape; empty for none.
    const std::string& keyEquivalent() const { return keyEquivalent_; }
    void setKeyEquivalent(std::string key) { keyEquivalent_ = std::move(key); }

    const std::string& title() const { return title_; }
    void setTitle(std::string title);

    BezelStyle bezelStyle() const { return bezelStyle_; }
    void setBezelStyle(BezelStyle style);

    // Whether the bezel (or, for a square button, its border) is drawn.
    bool isBordered() const { return bordered_; }
    void setBordered(bool bordered);

    const std::optional<Image>& image() const { return image_; }
    void setImage(std::optional<Image> image);
    ImagePosition imagePosition() const { return imagePosition_; }
    void setImagePosition(ImagePosition position);

    // What a click does: nothing when disabled; a check box toggles its
    // state; then the action is sent.
    void performClick();

private:
    std::string title_;
    ButtonType type_ = ButtonType::momentaryPushIn;
    ControlStateValue state_ = ControlStateValue::off;
    std::string keyEquivalent_;
    BezelStyle bezelStyle_ = BezelStyle::rounded;
    bool bordered_ = true;
    std::optional<Image> image_;
    ImagePosition imagePosition_ = ImagePosition::noImage;
};

}  // namespace lanterra::platform
