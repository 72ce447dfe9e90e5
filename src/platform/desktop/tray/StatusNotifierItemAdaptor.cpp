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

// Hosts draw the exported menu themselves; some send a click to the item
// all the same (LXQt's panel 1.2 on the left click). The item decides what
// to do with it; the position the host gives is not used, as it is the
// icon's only on some hosts and means nothing on Wayland. The middle click
// and the wheel do nothing, as on an X tray icon.
void StatusNotifierItemAdaptor::Activate(int, int) { item_.hostClicked(); }
void StatusNotifierItemAdaptor::ContextMenu(int, int) { item_.hostClicked(); }
void StatusNotifierItemAdaptor::SecondaryActivate(int, int) {}
void StatusNotifierItemAdaptor::Scroll(int, const QString&) {}
// The menu opens in place; no window is raised, so the token is not used.
void StatusNotifierItemAdaptor::ProvideXdgActivationToken(const QString&) {}

}  // namespace lanterra::desktop
