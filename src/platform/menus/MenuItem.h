#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/windows/Image.h"
#include "platform/runtime/Object.h"

namespace lanterra::platform {

class Menu;

// Modifier keys of a key equivalent, as a bit mask.
namespace ModifierFlags {
inline constexpr std::uint64_t shift = 1ull << 17;
inline constexpr std::uint64_t control = 1ull << 18;
inline constexpr std::uint64_t option = 1ull << 19;
inline constexpr std::uint64_t command = 1ull << 20;
}  // namespace ModifierFlags

enum class ControlState { off = 0, on = 1, mixed = -1 };

// One entry of a menu. Its action and target stay inspectable: the action is
// a selector name and the target is held weakly.
class MenuItem : public Object {
public:
    MenuItem() = default;
    MenuItem(std::string title, std::optional<Selector> action, std::string keyEquivalent);

    static std::shared_ptr<MenuItem> make(std::string title, std::optional<Selector> action = {},
                                          std::string keyEquivalent = {});
    static std::shared_ptr<MenuItem> separatorItem();

    bool isSeparatorItem() const { return separator_; }

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    const std::optional<Selector>& action() const { return action_; }
    void setAction(std::optional<Selector> action) { action_ = std::move(action); }

    std::shared_ptr<Object> target() const { return target_.lock(); }
    void setTarget(const std::shared_ptr<Object>& target) { target_ = target; }

    const std::string& keyEquivalent() const { return keyEquivalent_; }
    void setKeyEquivalent(std::string key) { keyEquivalent_ = std::move(key); }
    std::uint64_t keyEquivalentModifierMask() const { return modifierMask_; }
    void setKeyEquivalentModifierMask(std::uint64_t mask) { modifierMask_ = mask; }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    const std::optional<Image>& image() const { return image_; }
    void setImage(std::optional<Image> image) { image_ = std::move(image); }

    const std::shared_ptr<Menu>& submenu() const { return submenu_; }
    void setSubmenu(std::shared_ptr<Menu> submenu) { submenu_ = std::move(submenu); }
    bool hasSubmenu() const { return submenu_ != nullptr; }

    // Any value, with its type kept: std::any_cast<Url>(&item.representedObject()).
    const std::any& representedObject() const { return representedObject_; }
    void setRepresentedObject(std::any object) { representedObject_ = std::move(object); }

    // An alternate item replaces the item just before it while its modifier
    // keys are held.
    bool isAlternate() const { return alternate_; }
    void setAlternate(bool alternate) { alternate_ = alternate; }

    ControlState state() const { return state_; }
    void setState(ControlState state) {
        state_ = state;
        hasState_ = true;
    }
    // Whether the program ever set this item's state: a toggle, which a
    // desktop that draws check boxes shows with one, empty while off.
    bool hasState() const { return hasState_; }

    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }

    // The menu this item is in, if any.
    std::shared_ptr<Menu> menu() const { return menu_.lock(); }

    // Sends the item's action to its target with the item as sender, as
    // choosing the item does. False when there is no action, no target or
    // the target does not respond.
    bool sendAction();

private:
    friend class Menu;
    std::string title_;
    std::optional<Selector> action_;
    std::weak_ptr<Object> target_;
    std::string keyEquivalent_;
    std::uint64_t modifierMask_ = ModifierFlags::command;
    bool enabled_ = true;
    std::optional<Image> image_;
    std::shared_ptr<Menu> submenu_;
    std::any representedObject_;
    bool alternate_ = false;
    ControlState state_ = ControlState::off;
    bool hasState_ = false;
    long tag_ = 0;
    bool separator_ = false;
    std::weak_ptr<Menu> menu_;
};

}  // namespace lanterra::platform
