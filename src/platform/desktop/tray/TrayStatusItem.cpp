#include "platform/desktop/tray/TrayStatusItem.h"

#include <cstdio>
#include <string_view>

#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

#include "platform/Platform.h"
#include "platform/desktop/menus/MenuMirror.h"
#include "platform/desktop/tray/TrayStatusButton.h"

namespace lanterra::desktop {

TrayStatusItem::TrayStatusItem()
    : trayIcon_(std::make_unique<QSystemTrayIcon>()), button_(std::make_unique<TrayStatusButton>(*trayIcon_)) {
    QObject::connect(trayIcon_.get(), &QSystemTrayIcon::activated, trayIcon_.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::Trigger) toggleMenu(QCursor::pos());
                     });
    // Without a tray the icon is shown nowhere and the utility cannot be
    // reached; say so once, where its other messages go.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        constexpr std::string_view line =
            "Lanterra: no system tray is available; the status item is not shown";
        if (platform::isInstalled()) {
            platform::current().processLog().log(line);
        } else {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        }
    }
    trayIcon_->show();
}

TrayStatusItem::~TrayStatusItem() {
    trayIcon_->setContextMenu(nullptr);
    // Closing an open menu still tells its delegate.
    if (qmenu_ && qmenu_->isVisible()) qmenu_->hide();
    qmenu_.reset();
    trayIcon_->hide();
}

platform::StatusBarButton* TrayStatusItem::button() { return button_.get(); }

void TrayStatusItem::setMenu(std::shared_ptr<platform::Menu> menu) {
    trayIcon_->setContextMenu(nullptr);
    if (qmenu_ && qmenu_->isVisible()) qmenu_->hide();
    qmenu_.reset();
    model_ = std::move(menu);
    if (!model_) return;
    qmenu_ = std::make_unique<QMenu>();
    MenuMirror::attach(qmenu_.get(), model_);
    trayIcon_->setContextMenu(qmenu_.get());
}

std::shared_ptr<platform::Menu> TrayStatusItem::menu() const { return model_; }

void TrayStatusItem::toggleMenu(const QPoint& position) {
    if (!qmenu_) return;
    if (qmenu_->isVisible()) {
        qmenu_->hide();
        return;
    }
    qmenu_->popup(position);
}

}  // namespace lanterra::desktop
