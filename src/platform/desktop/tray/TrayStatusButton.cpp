#include "platform/desktop/tray/TrayStatusButton.h"

#include <QSystemTrayIcon>

#include "platform/desktop/tray/TitleIcon.h"

namespace lanterra::desktop {

TrayStatusButton::TrayStatusButton(QSystemTrayIcon& trayIcon) : trayIcon_(trayIcon) {
    trayIcon_.setIcon(TitleIcon::icon(QString()));
}

void TrayStatusButton::setTitle(std::string title) {
    title_ = std::move(title);
    trayIcon_.setIcon(TitleIcon::icon(QString::fromStdString(title_)));
}

void TrayStatusButton::setToolTip(std::string toolTip) {
    toolTip_ = std::move(toolTip);
    trayIcon_.setToolTip(QString::fromStdString(toolTip_));
}

}  // namespace lanterra::desktop
