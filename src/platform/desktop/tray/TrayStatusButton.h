#pragma once

#include <string>

#include "platform/StatusBar.h"

class QSystemTrayIcon;

namespace lanterra::desktop {

// The clickable part of a tray status item: its title is drawn as the tray
// icon, its tool tip is the icon's tool tip.
class TrayStatusButton final : public platform::StatusBarButton {
public:
    explicit TrayStatusButton(QSystemTrayIcon& trayIcon);

    void setTitle(std::string title) override;
    std::string title() const override { return title_; }
    void setToolTip(std::string toolTip) override;
    std::string toolTip() const override { return toolTip_; }

private:
    QSystemTrayIcon& trayIcon_;
    std::string title_;
    std::string toolTip_;
};

}  // namespace lanterra::desktop
