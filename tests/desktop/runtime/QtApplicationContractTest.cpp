// The application contract against the application on Qt's event loop.

#include "support/contracts/ApplicationContract.h"

#include <QGuiApplication>
#include <QWidget>

#include "platform/desktop/runtime/QtApplication.h"
#include "support/EventLoop.h"

namespace lanterra::desktop {
namespace {

class QtApplicationDriver {
public:
    QtApplicationDriver() = default;
    QtApplicationDriver(const QtApplicationDriver&) = delete;
    QtApplicationDriver& operator=(const QtApplicationDriver&) = delete;
    ~QtApplicationDriver() { testsupport::drainPostedEvents(); }

    platform::Application& application() { return application_; }
    // One of the application's windows takes the focus, as the window
    // system gives it.
    void switchToTheApplication() {
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(testsupport::runUntil(
            [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }))
            << "the window system never made the application active";
    }
    void runMainQueue() { testsupport::drainPostedEvents(); }

private:
    QtApplication application_;
    QWidget window_;
};

}  // namespace
}  // namespace lanterra::desktop

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, ApplicationContract, desktop::QtApplicationDriver);
}  // namespace lanterra::testsupport
