#pragma once

#include <map>
#include <memory>

#include <QPointer>

#include "platform/windows/WindowServer.h"
#include "platform/desktop/windows/AlertDialog.h"
#include "platform/desktop/windows/WindowMirror.h"

namespace lanterra::desktop {

// Shows model windows as Qt windows: one WindowMirror per window on
// screen, made when the window is ordered front and dismissed when it is
// ordered out (a window shown again gets a fresh mirror).
class DesktopWindowServer final : public platform::WindowServer {
public:
    explicit DesktopWindowServer(WindowMirror::ScreenProvider screen = {});
    ~DesktopWindowServer() override;
    DesktopWindowServer(const DesktopWindowServer&) = delete;
    DesktopWindowServer& operator=(const DesktopWindowServer&) = delete;

    void orderFront(const std::shared_ptr<platform::Window>& window, bool makeKey) override;
    void orderOut(platform::Window& window) override;
    bool isKeyWindow(const platform::Window& window) const override;
    // A modal QDialog in front of the front window (AlertDialog).
    long runModal(const std::shared_ptr<platform::Alert>& alert) override;
    // As a wrapping label lays the text out (WrappedText).
    double textHeight(const std::string& text, const platform::Font& font, double width) const override;

    // The Qt window showing `window` while it is on screen.
    WindowMirror* mirrorOf(const platform::Window& window) const;
    // Activates the window brought to the front last, if one is on screen.
    void activateFrontWindow();

    // The dialog of the alert running now, if any.
    AlertDialog* runningAlert() const { return running_.data(); }

private:
    WindowMirror::ScreenProvider screen_;
    QPointer<AlertDialog> running_;
    std::map<const platform::Window*, QPointer<WindowMirror>> mirrors_;
    QPointer<WindowMirror> front_;
};

}  // namespace lanterra::desktop
