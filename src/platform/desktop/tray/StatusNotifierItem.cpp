#include "platform/desktop/tray/StatusNotifierItem.h"

#include <atomic>
#include <string>

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "platform/desktop/tray/DBusMenuExporter.h"
#include "platform/desktop/tray/StatusNotifierItemAdaptor.h"
#include "platform/desktop/tray/TitleIcon.h"
#include "platform/desktop/tray/TrayLog.h"

namespace lanterra::desktop {
namespace {

// The bus name hosts expect: org.kde.StatusNotifierItem-<pid>-<n>, with n
// counting the items of this process.
QString nextServiceName() {
    static std::atomic<int> count{0};
    return QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(++count);
}

// The sizes hosts draw at most often; a host scales the nearest one.
constexpr int pixmapSides[] = {16, 22, 24, 32, 48, 64};

// A generous bound: the watcher answers at once when it is alive.
constexpr int registrationTimeoutMs = 10000;

}  // namespace

StatusNotifierItem::StatusNotifierItem(QString iconThemePath)
    : serviceName_(nextServiceName()),
      // A connection of its own, named after the item, as each item's
      // object path is the same.
      connection_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, serviceName_)),
      iconThemePath_(std::move(iconThemePath)),
      adaptor_(new StatusNotifierItemAdaptor(*this)),
      menuExporter_(std::make_unique<DBusMenuExporter>(connection_)) {
    StatusNotifierToolTip::registerMetaType();
    // The objects first, so that the item and its menu can be read as soon
    // as its name shows on the bus.
    exported_ = connection_.isConnected() && menuExporter_->isExported() &&
                connection_.registerObject(QString::fromLatin1(objectPath), this, QDBusConnection::ExportAdaptors) &&
                connection_.registerService(serviceName_);
    if (!exported_) {
        writeTrayLogLine("Lanterra: the status item could not be put on the session bus: " +
                         connection_.lastError().message().toStdString());
    }
}

StatusNotifierItem::~StatusNotifierItem() {
    connection_.unregisterService(serviceName_);
    menuExporter_.reset();
    connection_.unregisterObject(QString::fromLatin1(objectPath));
    QDBusConnection::disconnectFromBus(serviceName_);
}

QString StatusNotifierItem::shippedIconTitle() { return QStringLiteral("⌘K"); }
QString StatusNotifierItem::applicationId() { return QStringLiteral("lanterra"); }
QString StatusNotifierItem::applicationTitle() { return QStringLiteral("Lanterra"); }

void StatusNotifierItem::registerWithWatcher() {
    if (!exported_) return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(watcherService), QStringLiteral("/StatusNotifierWatcher"),
        QString::fromLatin1(watcherService), QStringLiteral("RegisterStatusNotifierItem"));
    call << serviceName_;
    auto* pending = new QDBusPendingCallWatcher(connection_.asyncCall(call, registrationTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<> reply = *finished;
        if (!reply.isError() || refusalLogged_) return;
        refusalLogged_ = true;
        writeTrayLogLine("Lanterra: the status notifier watcher did not take the status item: " +
                         reply.error().name().toStdString() + ": " + reply.error().message().toStdString());
    });
}

void StatusNotifierItem::setTitle(const QString& title) {
    if (title == title_ && !pixmaps_.isEmpty()) return;
    title_ = title;
    pixmaps_.clear();
    for (int side : pixmapSides) pixmaps_.append(StatusNotifierPixmap::fromImage(TitleIcon::pixmap(title_, side).toImage()));
    emit adaptor_->NewIcon();
}

void StatusNotifierItem::setToolTip(const QString& toolTip) {
    if (toolTip == toolTip_) return;
    toolTip_ = toolTip;
    emit adaptor_->NewToolTip();
}

QString StatusNotifierItem::iconName() const {
    // The shipped icon shows one title; any other title is drawn into the
    // bitmaps only.
    return title_ == shippedIconTitle() ? QString::fromLatin1(shippedIconName) : QString();
}

StatusNotifierToolTip StatusNotifierItem::toolTip() const {
    StatusNotifierToolTip toolTip;
    toolTip.iconName = iconName();
    toolTip.title = applicationTitle();
    toolTip.description = toolTip_;
    return toolTip;
}

}  // namespace lanterra::desktop
