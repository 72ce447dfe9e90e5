#include "platform/desktop/tray/StatusNotifierItemAdaptor.h"

#include <QPoint>

#include "platform/desktop/tray/StatusNotifierItem.h"

namespace lanterra::desktop {

StatusNotifierItemAdaptor::StatusNotifierItemAdaptor(StatusNotifierItem& item)
    : QDBusAbstractAdaptor(&item), item_(item) {}

QString StatusNotifierItemAdaptor::category() const { return QStringLiteral("ApplicationStatus"); }
QString StatusNotifierItemAdaptor::id() const { return StatusNotifierItem::applicationId(); }
QString StatusNotifierItemAdaptor::title() const { return StatusNotifierItem::applicationTitle(); }
QString StatusNotifierItemAdaptor::status() const { return QStringLiteral("Active"); }
QString StatusNotifierItemAdaptor::iconThemePath() const { return item_.iconThemePath(); }
QString StatusNotifierItemAdaptor::iconName() const { return item_.iconName(); }
StatusNotifierPixmaps StatusNotifierItemAdaptor::iconPixmap() const { return item_.iconPixmaps(); }
StatusNotifierToolTip StatusNotifierItemAdaptor::toolTip() const { return item_.toolTip(); }

QDBusObjectPath StatusNotifierItemAdaptor::menu() const {
    // The path hosts know as "this item exports no menu".
    return QDBusObjectPath(QStringLiteral("/NO_DBUSMENU"));
}

void StatusNotifierItemAdaptor::Activate(int x, int y) { item_.hostClicked(QPoint(x, y)); }
void StatusNotifierItemAdaptor::ContextMenu(int x, int y) { item_.hostClicked(QPoint(x, y)); }
// The middle click and the wheel do nothing, as on an X tray icon.
void StatusNotifierItemAdaptor::SecondaryActivate(int, int) {}
void StatusNotifierItemAdaptor::Scroll(int, const QString&) {}
// The menu opens in place; no window is raised, so the token is not used.
void StatusNotifierItemAdaptor::ProvideXdgActivationToken(const QString&) {}

}  // namespace lanterra::desktop
