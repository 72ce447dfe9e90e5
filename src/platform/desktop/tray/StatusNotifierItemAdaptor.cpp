#include "platform/desktop/tray/StatusNotifierItemAdaptor.h"

#include "platform/desktop/tray/DBusMenuExporter.h"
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
    return QDBusObjectPath(QString::fromLatin1(DBusMenuExporter::objectPath));
}

// The host draws the exported menu itself. A host that sends clicks to a
// menu item all the same gets nothing: the program's own menu is never
// placed at a position the host gives, which is the icon's only on some
// hosts and means nothing on Wayland. The middle click and the wheel do
// nothing, as on an X tray icon.
void StatusNotifierItemAdaptor::Activate(int, int) {}
void StatusNotifierItemAdaptor::ContextMenu(int, int) {}
void StatusNotifierItemAdaptor::SecondaryActivate(int, int) {}
void StatusNotifierItemAdaptor::Scroll(int, const QString&) {}
// The menu opens in place; no window is raised, so the token is not used.
void StatusNotifierItemAdaptor::ProvideXdgActivationToken(const QString&) {}

}  // namespace lanterra::desktop
