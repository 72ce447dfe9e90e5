#pragma once

#include <functional>
#include <string>

#include "platform/menus/StatusBar.h"

namespace lanterra::desktop {

// The clickable part of a tray status item: its title is drawn as the tray
// icon, its tool tip is the icon's tool tip. The item shows both, in
// whichever kind of tray it is in, when told of a change.
class TrayStatusButton final : public platform::StatusBarButton {
public:
    explicit TrayStatusButton(std::function<void()> onChange);

    void setTitle(std::string title) override;
    std::string title() const override { return title_; }
    void setToolTip(std::string toolTip) override;
    std::string toolTip() const override { return toolTip_; }

private:
    std::function<void()> onChange_;
    std::string title_;
    std::string toolTip_;
};

}  // namespace lanterra::desktop
