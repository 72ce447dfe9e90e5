// The About panel as Qt shows it, from the program's own resources: the
// logo strip under the texts, the logo as a flat picture button with its
// tooltip and the pointing hand, and the two buttons.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "install/about/OrvaneAppAbout.h"
#include "platform/desktop/services/system/DesktopBundle.h"
#include "platform/desktop/services/workspace/ThemeImageLibrary.h"
#include "platform/desktop/windows/AlertDialog.h"
#include "platform/desktop/windows/DesktopWindowServer.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/OverridingPlatform.h"
#include "support/EventLoop.h"
#include "TestPaths.h"

namespace lanterra::desktop {
namespace {

// OrvaneAppAbout::show is called only after this timer is queued, and the checks after it read the
// texts the timer gathered, so show has to keep Qt's event loop running until the timer's click
// closes the dialog.
TEST(AboutPanelDesktopTest, ThePanelShowsTheShippedLogoAsALinkAndBothButtons) {
    headless::HeadlessPlatform base;
    DesktopWindowServer windows;
    DesktopBundle bundle(LANTERRA_SOURCE_RESOURCES_DIR, "en");
    ThemeImageLibrary images;
    // The overrides route window, bundle and image calls to the desktop objects above; they are
    // set before show so the panel uses Qt windows and the program's own resources.
    headless::OverridingPlatform platform{base};
    platform.windowServerOverride = &windows;
    platform.bundleOverride = &bundle;
    platform.imageLibraryOverride = &images;
    // The README from the source resources is the introduction the logo opens; the test stops here
    // if that folder lacks it.
    const auto intro = bundle.urlForResource("README", "md");
    ASSERT_TRUE(intro);

    QStringList texts;
    QStringList buttons;
    QPushButton* logo = nullptr;
    // A zero-delay single shot fires only once an event loop runs, which happens inside show, so
    // the lambda sees the dialog while it is open.
    QTimer::singleShot(0, [&] {
        // ASSERT inside the lambda returns only from the lambda, not from the test.
        ASSERT_TRUE(testsupport::runUntil([&] {
            AlertDialog* running = windows.runningAlert();
            return running && running->isVisible();
        }));
        AlertDialog& dialog = *windows.runningAlert();
        for (QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
        for (QPushButton* push : dialog.findChildren<QPushButton*>()) {
            // The push button with empty text is taken as the logo; if several had none, the last
            // one found wins, and every other button's text goes into buttons in child order.
            if (push->text().isEmpty()) logo = push;
            else buttons << push->text();
        }
        ASSERT_NE(logo, nullptr);
        // The shipped logo is 272 x 68: 136 x 34 in a strip 42 high.
        EXPECT_EQ(logo->size(), QSize(136, 34));
        EXPECT_EQ(logo->parentWidget()->size(), QSize(136, 42));
        // y 4 centres the 34-high logo in the 42-high strip: (42 - 34) / 2 = 4.
        EXPECT_EQ(logo->pos(), QPoint(0, 4));
        EXPECT_EQ(logo->iconSize(), QSize(136, 34));
        EXPECT_FALSE(logo->icon().isNull());
        EXPECT_TRUE(logo->isFlat());
        EXPECT_EQ(logo->toolTip().toStdString(), "Open the introduction to Lanterra");
        // The enter point (60, 17) lies inside the 136 x 34 button, so the cursor set on hover can
        // be read back.
        QEnterEvent enter(QPointF(60, 17), QPointF(60, 17), logo->mapToGlobal(QPointF(60, 17)));
        QApplication::sendEvent(logo, &enter);
        EXPECT_EQ(logo->cursor().shape(), Qt::PointingHandCursor);
        // The button the test clicks must not call the update callback, as the expectation that
        // checks stays 0 shows.
        dialog.buttonFor(1000)->click();
    });
    // Counts calls of the update-check callback passed to show.
    int checks = 0;
    OrvaneAppAbout::show("Lanterra", *intro, [&] { ++checks; });

    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts[0], "Lanterra");
    EXPECT_TRUE(texts[1].startsWith("Version ")) << texts[1].toStdString();
    EXPECT_TRUE(texts[1].contains("\n\nCopyright")) << texts[1].toStdString();
    EXPECT_EQ(buttons, (QStringList{"Check for Updates…", "OK"}));
    EXPECT_EQ(checks, 0);
}

}  // namespace
}  // namespace lanterra::desktop
