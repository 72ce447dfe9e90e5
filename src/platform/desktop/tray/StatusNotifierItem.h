#pragma once

#include <functional>

#include <QDBusConnection>
#include <QObject>
#include <QPoint>
#include <QString>

#include "platform/desktop/tray/StatusNotifierPixmap.h"
#include "platform/desktop/tray/StatusNotifierToolTip.h"

namespace lanterra::desktop {

class StatusNotifierItemAdaptor;

// A status item shown by a StatusNotifier host (the tray of KDE Plasma,
// Xfce, Cinnamon, Budgie, GNOME with AppIndicator support): an object
// /StatusNotifierItem under a bus name of its own, announced to the
// org.kde.StatusNotifierWatcher. The host draws the icon from the icon name
// (looked up in the icon theme path) or from the bitmaps, and sends clicks
// with the screen position where a menu belongs. No menu is exported: the
// owner opens its own menu there.
class StatusNotifierItem final : public QObject {
    Q_OBJECT

public:
    // Called with the host's position (device pixels) on a left or right
    // click.
    using ClickHandler = std::function<void(QPoint)>;

    StatusNotifierItem(QString iconThemePath, ClickHandler onClick);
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

    // From the adaptor: the host's click at `position`.
    void hostClicked(QPoint position);

private:
    QString serviceName_;
    QDBusConnection connection_;
    QString iconThemePath_;
    ClickHandler onClick_;
    StatusNotifierItemAdaptor* adaptor_;
    QString title_;
    QString toolTip_;
    StatusNotifierPixmaps pixmaps_;
    bool exported_ = false;
    bool refusalLogged_ = false;
};

}  // namespace lanterra::desktop
