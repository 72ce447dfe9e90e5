/*
 * Keeps one WindowMirror per model window in a map keyed by the window's address. Each mirror is
 * held as a QPointer, so one deleted elsewhere reads as null. orderFront makes or reuses a mirror
 * and records it as the front one, and orderOut removes the entry and dismisses the mirror.
 * runModal runs an AlertDialog parented to the front mirror and tracks nested alerts through
 * running_.
 */
#include "platform/desktop/windows/DesktopWindowServer.h"

#include "platform/desktop/windows/AlertDialog.h"
#include "platform/desktop/windows/TextStyles.h"
#include "platform/desktop/windows/WrappedText.h"

namespace lanterra::desktop {

DesktopWindowServer::DesktopWindowServer(WindowMirror::ScreenProvider screen) : screen_(std::move(screen)) {}

DesktopWindowServer::~DesktopWindowServer() {
    // Mirrors already deleted read as null, and deleting null does nothing.
    for (auto& [window, mirror] : mirrors_) delete mirror.data();
}

void DesktopWindowServer::orderFront(const std::shared_ptr<platform::Window>& window, bool makeKey) {
    if (!window) return;
    // operator[] inserts an empty entry for a new window. A null pointer there, whether new or
    // left by a destroyed mirror, gets a fresh mirror.
    QPointer<WindowMirror>& mirror = mirrors_[window.get()];
    if (!mirror) mirror = new WindowMirror(window, screen_);
    front_ = mirror;
    mirror->showInFront(makeKey);
}

void DesktopWindowServer::orderOut(platform::Window& window) {
    auto found = mirrors_.find(&window);
    if (found == mirrors_.end()) return;
    QPointer<WindowMirror> mirror = found->second;
    // The pointer is copied out before erasing, so the mirror can still be dismissed after its
    // entry is gone.
    mirrors_.erase(found);
    if (mirror) mirror->dismiss();
}

bool DesktopWindowServer::isKeyWindow(const platform::Window& window) const {
    WindowMirror* mirror = mirrorOf(window);
    return mirror && mirror->isActiveWindow();
}

WindowMirror* DesktopWindowServer::mirrorOf(const platform::Window& window) const {
    auto found = mirrors_.find(&window);
    return found == mirrors_.end() ? nullptr : found->second.data();
}

double DesktopWindowServer::textHeight(const std::string& text, const platform::Font& font, double width) const {
    return WrappedText::height(QString::fromStdString(text), TextStyles::font(font), width);
}

long DesktopWindowServer::runModal(const std::shared_ptr<platform::Alert>& alert) {
    if (!alert) return platform::ModalResponseCode::abort;
    QWidget* front = front_.data();
    // A front mirror that is not visible is not used as the parent, and the dialog is then
    // top-level.
    QWidget* parent = front && front->isVisible() ? front : nullptr;
    AlertDialog dialog(alert, parent);
    // Saved and restored around the nested event loop, so when an alert opened from within another
    // alert's run ends, the outer one is reported again.
    QPointer<AlertDialog> outer = running_;
    running_ = &dialog;
    const long response = dialog.run();
    running_ = outer;
    return response;
}

void DesktopWindowServer::activateFrontWindow() {
    WindowMirror* mirror = front_.data();
    // Does nothing when no window was brought front, when its mirror is gone, or when it is
    // hidden.
    if (mirror == nullptr || !mirror->isVisible()) return;
    mirror->raise();
    mirror->activateWindow();
}

}  // namespace lanterra::desktop
