/*
 * Keeps a top-level Qt window in step with a model window and routes window-system requests back
 * to the model. The constructor sets frame flags from the style mask, subscribes to model changes
 * through a guarded pointer and refreshes once. Each refresh copies the title and size, then
 * either rebuilds the ViewMirror for a new content view or refreshes the existing one. dismiss()
 * ends the pairing: it unsubscribes, retires the content tree and schedules deletion, after which
 * refresh() and showInFront() do nothing.
 */
#include "platform/desktop/windows/WindowMirror.h"

#include <cmath>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "platform/windows/Button.h"
#include "platform/desktop/windows/ViewMirror.h"

namespace lanterra::desktop {

namespace {

QSize contentSize(const platform::Window& window) {
    const platform::Size size = window.contentRect().size;
    // Rounded, not truncated: a width of 299.6 gives 300.
    return QSize(static_cast<int>(std::lround(size.width)), static_cast<int>(std::lround(size.height)));
}

}  // namespace

WindowMirror::WindowMirror(std::shared_ptr<platform::Window> model, ScreenProvider screen)
    : QWidget(nullptr), model_(std::move(model)), screen_(std::move(screen)) {
    // A close never deletes this widget; deletion happens only through dismiss().
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Flags are set before the first show, since setWindowFlags on a shown widget hides it.
    applyStyle();
    // The guard turns the handler into a no-op once this widget has been deleted.
    model_->setChangeHandler([guard = QPointer<WindowMirror>(this)](platform::Window&) {
        if (WindowMirror* mirror = guard.data()) mirror->refresh();
    });
    refresh();
}

WindowMirror::~WindowMirror() {
    // After dismiss() both were already undone; otherwise the model is unhooked and the content
    // tree retired so neither reports to a deleted mirror.
    if (!dismissed_) model_->setChangeHandler(nullptr);
    if (content_ && !dismissed_) content_->retire();
}

void WindowMirror::applyStyle() {
    using namespace platform::WindowStyleMask;
    Qt::WindowFlags flags = Qt::Window;
    if (!model_->hasStyle(titled)) {
        flags |= Qt::FramelessWindowHint;
    } else {
        // Only the controls asked for: a title bar with nothing else unless
        // the style adds close, minimise or resize.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (model_->hasStyle(closable)) flags |= Qt::WindowCloseButtonHint;
        if (model_->hasStyle(miniaturizable)) flags |= Qt::WindowMinimizeButtonHint;
        if (model_->hasStyle(resizable)) flags |= Qt::WindowMaximizeButtonHint;
    }
    setWindowFlags(flags);
}

void WindowMirror::refresh() {
    if (dismissed_) return;
    setWindowTitle(QString::fromStdString(model_->title()));
    const QSize size = contentSize(*model_);
    // A resizable window only gets its size set and the user may resize it further; any other is
    // pinned with equal minimum and maximum size.
    if (model_->hasStyle(platform::WindowStyleMask::resizable)) {
        resize(size);
    } else {
        setFixedSize(size);
    }
    // Compared by pointer: the same content view refreshes its tree, while a different or cleared
    // one replaces the old mirror.
    if (model_->contentView() != contentModel_) {
        if (content_) {
            // Retired so it stops following its model; deleted later because a click in the old
            // content may still be on the call stack.
            content_->retire();
            content_->widget()->hide();
            content_->widget()->deleteLater();
            content_ = nullptr;
        }
        contentModel_ = model_->contentView();
        // build() returns the widget, and of() finds the mirror it created as that widget's direct
        // child.
        if (contentModel_) content_ = ViewMirror::of(ViewMirror::build(contentModel_, this));
    } else if (content_) {
        content_->refresh();
    }
}

QWidget* WindowMirror::widgetFor(const platform::View& view) const {
    return content_ ? content_->widgetFor(view) : nullptr;
}

void WindowMirror::placeInMiddleOfScreen() {
    QScreen* screen = screen_ ? screen_() : nullptr;
    // Falls back to the primary screen when there is no provider or it names none; with no screen
    // at all the window stays where it is.
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // An available area at (0, 25) of 1920 by 1055 and a 400 by 300 window give (760, 402).
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void WindowMirror::showInFront(bool makeKey) {
    if (dismissed_) return;
    // Centred only when not already visible, so bringing a shown window to the front does not move
    // it.
    if (!isVisible() && model_->isCentered()) placeInMiddleOfScreen();
    show();
    raise();
    if (makeKey) activateWindow();
}

void WindowMirror::dismiss() {
    if (dismissed_) return;
    // Set first, so re-entrant calls from the steps below return at once.
    dismissed_ = true;
    model_->setChangeHandler(nullptr);
    if (content_) content_->retire();
    hide();
    // A button of this window may be delivering the click that closed it.
    deleteLater();
}

void WindowMirror::closeEvent(QCloseEvent* event) {
    // The window system asks to close (the close control, a shortcut of the
    // desktop): the model decides, and a model that closes dismisses this.
    event->ignore();
    // The ignored event keeps the window open; it goes only when the model's close ends in
    // dismiss().
    if (dismissed_) return;
    // A local copy holds the model for the whole call, whatever performClose does to this mirror.
    auto model = model_;
    model->performClose(nullptr);
}

namespace {

// The shown, enabled button of `view` (or below it) pressed by `key`.
std::shared_ptr<platform::Button> buttonForKey(const std::shared_ptr<platform::View>& view, const std::string& key) {
    // A hidden view hides its subviews too, so the search skips them; the search is depth first in
    // subview order and the first match wins.
    if (!view || view->isHidden()) return nullptr;
    if (auto button = std::dynamic_pointer_cast<platform::Button>(view);
        button && button->isEnabled() && button->keyEquivalent() == key)
        return button;
    for (const auto& subview : view->subviews())
        if (auto found = buttonForKey(subview, key)) return found;
    return nullptr;
}

}  // namespace

void WindowMirror::keyPressEvent(QKeyEvent* event) {
    std::string key;
    // Both Return and the keypad Enter map to a carriage return; Escape maps to the escape
    // character.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) key = "\r";
    else if (event->key() == Qt::Key_Escape) key = "\x1b";
    // Any other key, or any key after dismiss(), goes to QWidget's default handling.
    auto button = key.empty() || dismissed_ ? nullptr : buttonForKey(model_->contentView(), key);
    if (!button) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    button->performClick();
}

}  // namespace lanterra::desktop
