#pragma once

#include <memory>
#include <vector>

#include "permissions/PermissionRowView.h"
#include "platform/runtime/ObserverRegistration.h"
#include "platform/runtime/Object.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowDelegate.h"

namespace lanterra {

// The system access window: an explanation, one row per permission with
// its state and a request button, and a close button. It opens at launch
// when a permission is missing, and on demand from the menu and from
// Connect to Server. While it exists it re-checks the permissions whenever
// the application becomes active and half a second after each request, and
// it closes itself as soon as everything is granted that it had shown
// missing. A window that found everything granted from the start stays
// open, so the menu's item can show that nothing is missing.
class SystemAccessWindowController final : public platform::Object, public platform::WindowDelegate {
public:
    // The width of the intro text and of each row.
    static constexpr double contentWidth = 580;

    SystemAccessWindowController() = default;
    ~SystemAccessWindowController() override;
    SystemAccessWindowController(const SystemAccessWindowController&) = delete;
    SystemAccessWindowController& operator=(const SystemAccessWindowController&) = delete;

    // Called once at launch, before the auto-connect decision: shows the
    // window when ConnectPermissionChecker::shouldShowAccessWindowAtLaunch()
    // says so.
    void showIfNeededAtLaunch();
    // A visible window is refreshed and brought forward; otherwise a new one
    // is built, shown and refreshed.
    void showWindow();
    // The action of every row's request button: asks for that row's
    // permission and checks again 0.5 s later.
    void requestAccess(platform::Object* sender);
    // The action of the close button.
    void closeWindow();
    // Every way of closing stores the remembered flag.
    void windowWillClose(platform::Window& window) override;

    // "requestAccess:" and "closeWindow".
    bool performAction(const platform::Selector& action, platform::Object* sender) override;

    // The window built by the last showWindow(), if any.
    std::shared_ptr<platform::Window> window;
    // Its rows, in the order of the permission kinds.
    std::vector<std::shared_ptr<PermissionRowView>> rowViews;
    // The became-active registration: made by the first build, kept for
    // the life of the controller.
    std::unique_ptr<platform::ObserverRegistration> activeObserver;

private:
    // Checks every row (no early stop), stores the remembered flag, and
    // closes the window when everything is granted after a row showed a
    // missing permission.
    void refreshStatuses();
    void buildWindow();
    std::shared_ptr<platform::View> makeContentView(double introHeight, double contentHeight);
    std::weak_ptr<SystemAccessWindowController> weakSelf();

    // Whether the window built last has shown a permission missing.
    bool shownMissing_ = false;
};

}  // namespace lanterra
