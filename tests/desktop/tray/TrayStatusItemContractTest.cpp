// The status item contract against the desktop tray's items, where no
// StatusNotifier host is on the session bus: the program's own menu opens
// at the click.

#include "support/contracts/StatusItemContract.h"

#include <chrono>

#include <QMenu>
#include <QPoint>

#include "platform/desktop/tray/TrayStatusBar.h"
#include "platform/desktop/tray/TrayStatusItem.h"
#include "support/EventLoop.h"

namespace lanterra::desktop {
namespace {

class TrayStatusItemDriver {
public:
    TrayStatusItemDriver() = default;
    TrayStatusItemDriver(const TrayStatusItemDriver&) = delete;
    TrayStatusItemDriver& operator=(const TrayStatusItemDriver&) = delete;
    ~TrayStatusItemDriver() { testsupport::drainPostedEvents(); }

    platform::StatusBar& statusBar() { return bar_; }
    void click(platform::StatusItem& item) { tray(item).toggleMenu(QPoint(5, 5)); }
    bool menuIsOpen(platform::StatusItem& item) {
        QMenu* menu = tray(item).qmenu();
        return menu && menu->isVisible();
    }
    void closeMenu(platform::StatusItem& item) {
        if (QMenu* menu = tray(item).qmenu()) menu->hide();
    }

private:
    static TrayStatusItem& tray(platform::StatusItem& item) { return dynamic_cast<TrayStatusItem&>(item); }

    // Long enough that no test sees the notice of a missing tray.
    TrayStatusBar bar_{std::chrono::hours(1)};
};

}  // namespace
}  // namespace lanterra::desktop

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, StatusItemContract, desktop::TrayStatusItemDriver);
}  // namespace lanterra::testsupport
