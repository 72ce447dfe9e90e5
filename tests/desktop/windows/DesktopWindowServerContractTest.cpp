// The window contract against the Qt window mirrors.

#include "support/contracts/WindowContract.h"
#include "support/contracts/PointerContract.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/desktop/windows/DesktopWindowServer.h"
#include "platform/desktop/windows/FilledView.h"
#include "platform/desktop/windows/TextStyles.h"
#include "platform/desktop/windows/FlippedGeometry.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/OverridingPlatform.h"
#include "support/EventLoop.h"

namespace lanterra::desktop {
namespace {

// The in-memory platform with its windows shown by the desktop.
struct DesktopWindowDriver {
    // base is declared before platform, which is built from it, so it is constructed first and
    // destroyed last.
    headless::HeadlessPlatform base;
    DesktopWindowServer windows;
    headless::OverridingPlatform platform{base};

    DesktopWindowDriver() { platform.windowServerOverride = &windows; }
    ~DesktopWindowDriver() { testsupport::drainPostedEvents(); }

    // Maps a platform view to its Qt widget through the mirror of its window; null when the view
    // has no window or the window has no mirror.
    QWidget* widget(const platform::View& view) {
        auto window = view.window();
        WindowMirror* mirror = window ? windows.mirrorOf(*window) : nullptr;
        return mirror ? mirror->widgetFor(view) : nullptr;
    }

    bool isOnScreen(const platform::Window& window) {
        WindowMirror* mirror = windows.mirrorOf(window);
        return mirror && mirror->isVisible();
    }
    bool isKey(const platform::Window& window) {
        // Polls instead of checking once, since the key state can settle only after queued events
        // run; false only when runUntil gives up.
        return testsupport::runUntil([&] { return windows.isKeyWindow(window); });
    }
    std::string shownTitle(const platform::Window& window) {
        return windows.mirrorOf(window)->windowTitle().toStdString();
    }
    bool showsCloseControl(const platform::Window& window) {
        return windows.mirrorOf(window)->windowFlags().testFlag(Qt::WindowCloseButtonHint);
    }
    // A text field may be shown as a label or a line edit; any other widget gives "<not shown>" so
    // a mismatch fails as a readable string.
    std::string shownText(const platform::TextField& field) {
        QWidget* shown = widget(field);
        if (auto* label = qobject_cast<QLabel*>(shown)) return label->text().toStdString();
        if (auto* line = qobject_cast<QLineEdit*>(shown)) return line->text().toStdString();
        return "<not shown>";
    }
    std::string shownButtonTitle(const platform::Button& button) {
        auto* push = qobject_cast<QPushButton*>(widget(button));
        return push ? push->text().toStdString() : "<not shown>";
    }
    platform::Rect shownFrame(const platform::View& view) {
        QWidget* shown = widget(view);
        // Qt measures from the parent's top; FlippedGeometry uses the parent's height to give the
        // frame measured from the bottom, as the platform does.
        return FlippedGeometry::fromQt(shown->geometry(), shown->parentWidget()->height());
    }
    bool shownEnabled(const platform::Control& control) { return widget(control)->isEnabled(); }
    bool showsWholeText(const platform::TextField& field) {
        auto* label = qobject_cast<QLabel*>(widget(field));
        // The whole text counts as shown only when the label wraps, holds exactly the field's
        // value, and the height its width needs fits in its height.
        return label && label->wordWrap() && label->text().toStdString() == field.stringValue() &&
               label->heightForWidth(label->width()) <= label->height();
    }
    std::optional<platform::ColorRole> shownFill(const platform::View& view) {
        auto* filled = qobject_cast<FilledView*>(widget(view));
        if (!filled || !filled->fill().isValid()) return std::nullopt;
        // The fill is compared with each role's colour in the widget's palette; the first match
        // wins, and any other colour gives nullopt.
        for (auto role : {platform::ColorRole::systemRed, platform::ColorRole::systemGreen,
                          platform::ColorRole::label, platform::ColorRole::secondaryLabel})
            if (filled->fill() == TextStyles::color(role, filled->palette())) return role;
        return std::nullopt;
    }
    void click(platform::Button& button) {
        QWidget* shown = widget(button);
        ASSERT_NE(shown, nullptr);
        QTest::mouseClick(shown, Qt::LeftButton);
    }
    std::string shownToolTip(const platform::View& view) { return widget(view)->toolTip().toStdString(); }
    platform::Cursor cursorAt(const platform::View& view, platform::Point point) {
        QWidget* shown = widget(view);
        // The pointer enters the widget, then moves to the point.
        const QPointF at(point.x, shown->height() - point.y);
        QEnterEvent enter(at, shown->mapTo(shown->window(), at), shown->mapToGlobal(at));
        QApplication::sendEvent(shown, &enter);
        QMouseEvent move(QEvent::MouseMove, at, shown->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(shown, &move);
        switch (shown->cursor().shape()) {
            case Qt::PointingHandCursor: return platform::Cursor::pointingHand;
            case Qt::ArrowCursor: return platform::Cursor::arrow;
            // Any other shape maps to -1, which equals neither cursor value.
            default: return static_cast<platform::Cursor>(-1);
        }
    }
    platform::Size shownImageSize(const platform::Button& button) {
        auto* push = qobject_cast<QPushButton*>(widget(button));
        // An empty size stands for no button or no icon.
        if (!push || push->icon().isNull()) return {};
        return {static_cast<double>(push->iconSize().width()), static_cast<double>(push->iconSize().height())};
    }
    void closeFromWindowSystem(platform::Window& window) {
        WindowMirror* mirror = windows.mirrorOf(window);
        ASSERT_NE(mirror, nullptr);
        mirror->close();
        testsupport::drainPostedEvents();
    }
};

}  // namespace
}  // namespace lanterra::desktop

namespace lanterra::testsupport {
// Runs each typed contract suite with this driver as its type parameter.
INSTANTIATE_TYPED_TEST_SUITE_P(DesktopWindows, WindowContract, desktop::DesktopWindowDriver);
INSTANTIATE_TYPED_TEST_SUITE_P(DesktopWindows, PointerContract, desktop::DesktopWindowDriver);
}
