#include "platform/desktop/tray/TrayStatusItem.h"

#include <QCursor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QMenu>
#include <QSystemTrayIcon>

#include "platform/desktop/menus/MenuMirror.h"
#include "platform/desktop/tray/HostScreenPosition.h"
#include "platform/desktop/tray/MenuPlacement.h"
#include "platform/desktop/tray/StatusNotifierItem.h"
#include "platform/desktop/tray/TitleIcon.h"
#include "platform/desktop/tray/TrayLog.h"
#include "platform/desktop/tray/TrayStatusButton.h"

namespace lanterra::desktop {
namespace {

// The bus daemon answers at once; the bound only keeps a wedged bus from
// holding the start.
constexpr int nameQueryTimeoutMs = 2000;

bool watcherIsOnTheBus(const QDBusConnection& bus) {
    if (!bus.isConnected()) return false;
    QDBusMessage query =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    query << QString::fromLatin1(StatusNotifierItem::watcherService);
    const QDBusMessage reply = bus.call(query, QDBus::Block, nameQueryTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().constFirst().toBool();
}

// Only X11 has the X tray; elsewhere Qt's own tray icon would be a
// StatusNotifier item with an exported menu.
bool hasXTray() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

}  // namespace

TrayStatusItem::TrayStatusItem(QString iconThemePath)
    : iconThemePath_(std::move(iconThemePath)), button_(std::make_unique<TrayStatusButton>([this] { showButton(); })) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        // Followed before the first look, so that a watcher starting in
        // between is not missed.
        watcherWatch_ = std::make_unique<QDBusServiceWatcher>(QString::fromLatin1(StatusNotifierItem::watcherService),
                                                              bus, QDBusServiceWatcher::WatchForOwnerChange);
        QObject::connect(watcherWatch_.get(), &QDBusServiceWatcher::serviceOwnerChanged, watcherWatch_.get(),
                         [this](const QString&, const QString&, const QString& newOwner) {
                             watcherOwnerChanged(newOwner);
                         });
    }
    if (watcherIsOnTheBus(bus)) {
        showInStatusNotifierHost();
        return;
    }
    showInXTray();
    // Without a tray the icon is shown nowhere and the utility cannot be
    // reached; say so once, where its other messages go. The item waits
    // for a tray of either kind all the same.
    if (!trayIcon_ || !QSystemTrayIcon::isSystemTrayAvailable())
        writeTrayLogLine("Lanterra: no system tray is available; the status item is not shown");
}

TrayStatusItem::~TrayStatusItem() { withdraw(); }

void TrayStatusItem::withdraw() {
    watcherWatch_.reset();
    if (trayIcon_) trayIcon_->setContextMenu(nullptr);
    // Closing an open menu still tells its delegate.
    closeMenu();
    qmenu_.reset();
    notifierItem_.reset();
    if (trayIcon_) trayIcon_->hide();
}

platform::StatusBarButton* TrayStatusItem::button() { return button_.get(); }

void TrayStatusItem::setMenu(std::shared_ptr<platform::Menu> menu) {
    if (trayIcon_) trayIcon_->setContextMenu(nullptr);
    closeMenu();
    qmenu_.reset();
    model_ = std::move(menu);
    if (!model_) return;
    qmenu_ = std::make_unique<QMenu>();
    MenuMirror::attach(qmenu_.get(), model_);
    if (trayIcon_) trayIcon_->setContextMenu(qmenu_.get());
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

void TrayStatusItem::toggleMenuAtHost(QPoint devicePosition) {
    if (!qmenu_) return;
    if (qmenu_->isVisible()) {
        qmenu_->hide();
        return;
    }
    // The menu is filled as it opens, so its size is known only then; it
    // is moved to its place right after, before it is drawn.
    const QPoint anchor = HostScreenPosition::toLogical(devicePosition);
    qmenu_->popup(anchor);
    if (qmenu_->isVisible()) qmenu_->move(MenuPlacement::topLeftOnScreen(anchor, qmenu_->size()));
}

void TrayStatusItem::showInStatusNotifierHost() {
    if (trayIcon_) {
        trayIcon_->setContextMenu(nullptr);
        trayIcon_->hide();
        trayIcon_.reset();
    }
    if (!notifierItem_) {
        notifierItem_ = std::make_unique<StatusNotifierItem>(
            iconThemePath_, [this](QPoint hostPosition) { toggleMenuAtHost(hostPosition); });
        showButton();
    }
    notifierItem_->registerWithWatcher();
}

void TrayStatusItem::showInXTray() {
    notifierItem_.reset();
    if (trayIcon_ || !hasXTray()) return;
    trayIcon_ = std::make_unique<QSystemTrayIcon>();
    QObject::connect(trayIcon_.get(), &QSystemTrayIcon::activated, trayIcon_.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::Trigger) toggleMenu(QCursor::pos());
                     });
    if (qmenu_) trayIcon_->setContextMenu(qmenu_.get());
    showButton();
    trayIcon_->show();
}

void TrayStatusItem::watcherOwnerChanged(const QString& newOwner) {
    // A new owner is a watcher that started or replaced another: it knows
    // nothing of the item yet.
    if (newOwner.isEmpty()) {
        showInXTray();
    } else {
        showInStatusNotifierHost();
    }
}

void TrayStatusItem::showButton() {
    const QString title = QString::fromStdString(button_->title());
    const QString toolTip = QString::fromStdString(button_->toolTip());
    if (trayIcon_) {
        trayIcon_->setIcon(TitleIcon::icon(title));
        trayIcon_->setToolTip(toolTip);
    }
    if (notifierItem_) {
        notifierItem_->setTitle(title);
        notifierItem_->setToolTip(toolTip);
    }
}

void TrayStatusItem::closeMenu() {
    if (qmenu_ && qmenu_->isVisible()) qmenu_->hide();
}

}  // namespace lanterra::desktop
