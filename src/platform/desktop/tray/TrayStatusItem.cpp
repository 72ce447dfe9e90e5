#include "platform/desktop/tray/TrayStatusItem.h"

#include <QCursor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

#include "platform/desktop/menus/MenuMirror.h"
#include "platform/desktop/tray/DBusMenuExporter.h"
#include "platform/desktop/tray/NoTrayNotice.h"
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

// Wayland tells no program where the pointer is, and places a menu without
// a parent window where it likes.
bool knowsThePointer() { return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland")); }

}  // namespace

TrayStatusItem::TrayStatusItem(QString iconThemePath, std::chrono::milliseconds trayWait)
    : iconThemePath_(std::move(iconThemePath)),
      button_(std::make_unique<TrayStatusButton>([this] { showButton(); })),
      trayWaitTimer_(std::make_unique<QTimer>()) {
    // A tray host may start a moment after the utility (both at log-in):
    // only a tray still missing after the wait is worth telling.
    trayWaitTimer_->setSingleShot(true);
    QObject::connect(trayWaitTimer_.get(), &QTimer::timeout, trayWaitTimer_.get(), [this] { tellIfNoTray(); });
    trayWaitTimer_->start(trayWait);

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
}

bool TrayStatusItem::isWaitingForTray() const { return trayWaitTimer_ && trayWaitTimer_->isActive(); }

bool TrayStatusItem::isInATray() const {
    return notifierItem_ != nullptr || (trayIcon_ && QSystemTrayIcon::isSystemTrayAvailable());
}

void TrayStatusItem::tellIfNoTray() {
    if (isInATray()) return;
    // Without a tray the icon is shown nowhere and the utility cannot be
    // reached. The item waits for a tray of either kind all the same.
    writeTrayLogLine("Lanterra: no system tray is available; the status item is not shown");
    NoTrayNotice::show(QDBusConnection::sessionBus());
}

TrayStatusItem::~TrayStatusItem() { withdraw(); }

void TrayStatusItem::withdraw() {
    if (trayWaitTimer_) trayWaitTimer_->stop();
    watcherWatch_.reset();
    // Closing an open menu still tells its delegate.
    dropQMenu();
    notifierItem_.reset();
    if (trayIcon_) trayIcon_->hide();
}

platform::StatusBarButton* TrayStatusItem::button() { return button_.get(); }

void TrayStatusItem::setMenu(std::shared_ptr<platform::Menu> menu) {
    dropQMenu();
    model_ = std::move(menu);
    if (notifierItem_) {
        notifierItem_->menuExporter().setMenu(model_);
        return;
    }
    makeQMenu();
}

void TrayStatusItem::makeQMenu() {
    if (qmenu_ || !model_) return;
    qmenu_ = std::make_unique<QMenu>();
    MenuMirror::attach(qmenu_.get(), model_);
    if (trayIcon_) trayIcon_->setContextMenu(qmenu_.get());
}

void TrayStatusItem::dropQMenu() {
    if (trayIcon_) trayIcon_->setContextMenu(nullptr);
    if (qmenu_ && qmenu_->isVisible()) qmenu_->hide();
    qmenu_.reset();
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

void TrayStatusItem::showInStatusNotifierHost() {
    // The host draws the menu: the program's own goes.
    dropQMenu();
    if (trayIcon_) {
        trayIcon_->hide();
        trayIcon_.reset();
    }
    if (!notifierItem_) {
        notifierItem_ = std::make_unique<StatusNotifierItem>(iconThemePath_);
        notifierItem_->menuExporter().setMenu(model_);
        QObject::connect(notifierItem_.get(), &StatusNotifierItem::clickedByHost, notifierItem_.get(),
                         [this] { hostClicked(); });
        showButton();
    }
    notifierItem_->registerWithWatcher();
}

void TrayStatusItem::hostClicked() {
    if (!notifierItem_ || notifierItem_->menuExporter().isOpen() || !knowsThePointer()) return;
    // After the host has had its answer.
    QTimer::singleShot(0, notifierItem_.get(), [this] {
        makeQMenu();
        toggleMenu(QCursor::pos());
    });
}

void TrayStatusItem::showInXTray() {
    notifierItem_.reset();
    makeQMenu();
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

}  // namespace lanterra::desktop
