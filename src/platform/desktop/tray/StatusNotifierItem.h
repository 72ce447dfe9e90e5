#pragma once

#include <memory>

#include <QDBusConnection>
#include <QObject>
#include <QPoint>
#include <QString>

#include "platform/desktop/tray/StatusNotifierPixmap.h"
#include "platform/desktop/tray/StatusNotifierToolTip.h"

namespace lanterra::desktop {

class DBusMenuExporter;
class StatusNotifierItemAdaptor;

// A status item shown by a StatusNotifier host (the tray of KDE Plasma,
// Xfce, Cinnamon, Budgie, GNOME with AppIndicator support): an object
// /StatusNotifierItem under a bus name of its own, announced to the
// org.kde.StatusNotifierWatcher. The host draws the icon from the icon name
// (looked up in the icon theme path) or from the bitmaps. The item is a
// menu: its menu is exported on the same connection (DBusMenuExporter) and
// the host draws it next to the icon on a left or right click.
class StatusNotifierItem final : public QObject {
    Q_OBJECT

public:
    explicit StatusNotifierItem(QString iconThemePath);
    ~StatusNotifierItem() override;
    StatusNotifierItem(const StatusNotifierItem&) = delete;
    StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;

    static constexpr const char* watcherService = "org.kde.StatusNotifierWatcher";
    static constexpr const char* objectPath = "/StatusNotifierItem";
    // The shipped icon (resources/icons), drawn from this title.
    static constexpr const char* shippedIconName = "lanterra-tray";
    static QString shippedIconTitle();
    static QString applicationId();
    static QString applicationTitle();

    // False when there is no session bus or it refused the name.
    bool isExported() const { return exported_; }
    QString serviceName() const { return serviceName_; }
    // Announces the item to the watcher now on the bus (again, after the
    // watcher was replaced). The answer comes later; a refusal is logged.
    void registerWithWatcher();

    // The status item's title, drawn as its icon.
    void setTitle(const QString& title);
    void setToolTip(const QString& toolTip);

    QString iconThemePath() const { return iconThemePath_; }
    QString iconName() const;
    StatusNotifierPixmaps iconPixmaps() const { return pixmaps_; }
    StatusNotifierToolTip toolTip() const;

    // Called by the adaptor when the host sends a click (Activate or
    // ContextMenu) instead of drawing the exported menu.
    void hostClicked() { emit clickedByHost(); }

    // The item's menu, as the host reads it.
    DBusMenuExporter& menuExporter() { return *menuExporter_; }
    const DBusMenuExporter& menuExporter() const { return *menuExporter_; }

Q_SIGNALS:
    // The host sent a click; whether it also draws the menu is not known.
    void clickedByHost();

private:
    QString serviceName_;
    QDBusConnection connection_;
    QString iconThemePath_;
    StatusNotifierItemAdaptor* adaptor_;
    std::unique_ptr<DBusMenuExporter> menuExporter_;
    QString title_;
    QString toolTip_;
    StatusNotifierPixmaps pixmaps_;
    bool exported_ = false;
    bool refusalLogged_ = false;
};

}  // namespace lanterra::desktop
