// How the Qt mirror lays out and draws a model window, beyond what every
// window server shares.

#include "platform/desktop/windows/WindowMirror.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "platform/desktop/windows/DesktopWindowServer.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/OverridingPlatform.h"
#include "support/EventLoop.h"
#include "support/contracts/WindowContract.h"

namespace lanterra::desktop {
namespace {

class WindowMirrorTest : public ::testing::Test {
protected:
    WindowMirrorTest() { platform.windowServerOverride = &windows; }
    ~WindowMirrorTest() override { testsupport::drainPostedEvents(); }

    WindowMirror& shown(const platform::Window& window) { return *windows.mirrorOf(window); }
    template <typename Widget>
    Widget& widget(const platform::View& view) {
        auto* found = qobject_cast<Widget*>(shown(*view.window()).widgetFor(view));
        EXPECT_NE(found, nullptr);
        return *found;
    }

    headless::HeadlessPlatform base;
    DesktopWindowServer windows;
    headless::OverridingPlatform platform{base};
};

TEST_F(WindowMirrorTest, FlipsFramesFromTheBottomLeftAndKeepsTheContentSizeFixed) {
    lanterra::testsupport::SampleWindow sample;
    sample.window->makeKeyAndOrderFront(nullptr);

    WindowMirror& mirror = shown(*sample.window);
    EXPECT_EQ(mirror.size(), QSize(300, 200));
    EXPECT_EQ(mirror.minimumSize(), mirror.maximumSize());
    // (20, 150, 260, 20) from the bottom of a 200-high content area.
    EXPECT_EQ(widget<QLabel>(*sample.label).geometry(), QRect(20, 30, 260, 20));
    EXPECT_EQ(widget<QPushButton>(*sample.press).geometry(), QRect(20, 152, 110, 28));
}

TEST_F(WindowMirrorTest, ATitledOnlyWindowHasATitleBarWithoutControlsAndIsCentredOnTheScreen) {
    lanterra::testsupport::SampleWindow sample;
    sample.window->makeKeyAndOrderFront(nullptr);

    WindowMirror& mirror = shown(*sample.window);
    const Qt::WindowFlags flags = mirror.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(mirror.pos(), QPoint(area.x() + (area.width() - 300) / 2, area.y() + (area.height() - 200) / 2));
}

TEST_F(WindowMirrorTest, LabelsShowPlainTextInTheModelsFontColourAndAlignment) {
    lanterra::testsupport::SampleWindow sample;
    sample.label->setStringValue("<b>Share</b> & co");
    sample.label->setTextColor(platform::ColorRole::secondaryLabel);
    sample.label->setAlignment(platform::TextAlignment::center);
    sample.press->setTitle("Save & close");
    sample.window->makeKeyAndOrderFront(nullptr);

    auto& label = widget<QLabel>(*sample.label);
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.text().toStdString(), "<b>Share</b> & co");
    EXPECT_EQ(label.font().pixelSize(), 13);
    EXPECT_EQ(label.font().weight(), QFont::Bold);
    EXPECT_TRUE(label.alignment().testFlag(Qt::AlignHCenter));
    EXPECT_LT(label.palette().color(QPalette::WindowText).alphaF(), 1.0f);
    // No mnemonic is made of the ampersand.
    EXPECT_EQ(widget<QPushButton>(*sample.press).text().toStdString(), "Save && close");
}

TEST_F(WindowMirrorTest, AViewAddedWhileShownAppearsAndTheWindowShownAgainGetsAFreshMirror) {
    lanterra::testsupport::SampleWindow sample;
    sample.window->makeKeyAndOrderFront(nullptr);
    auto extra = platform::TextField::labelWithString("late");
    extra->setFrame(platform::Rect::make(20, 100, 100, 20));
    sample.window->contentView()->addSubview(extra);
    EXPECT_EQ(widget<QLabel>(*extra).text().toStdString(), "late");

    sample.window->close();
    EXPECT_EQ(windows.mirrorOf(*sample.window), nullptr);
    sample.window->makeKeyAndOrderFront(nullptr);
    EXPECT_EQ(widget<QLabel>(*extra).text().toStdString(), "late");
}

TEST_F(WindowMirrorTest, ReturnPressesTheButtonWhoseKeyEquivalentItIsAndOnlyWhileEnabled) {
    lanterra::testsupport::SampleWindow sample;
    sample.closer->setKeyEquivalent("\r");
    sample.closer->setEnabled(false);
    sample.window->makeKeyAndOrderFront(nullptr);

    QTest::keyClick(&shown(*sample.window), Qt::Key_Return);
    EXPECT_TRUE(sample.journal->entries.empty());

    sample.closer->setEnabled(true);
    QTest::keyClick(&shown(*sample.window), Qt::Key_Escape);
    EXPECT_TRUE(sample.journal->entries.empty());
    QTest::keyClick(&shown(*sample.window), Qt::Key_Return);
    EXPECT_EQ(sample.journal->entries, (std::vector<std::string>{"closeMe:", "willClose Sample"}));
    EXPECT_FALSE(sample.window->isVisible());
}

}  // namespace
}  // namespace lanterra::desktop
