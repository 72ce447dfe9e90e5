// A launch-at-login change the desktop refuses: the autostart entry cannot
// be written, and the alert Qt shows gives the system's reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/AppDelegate.h"
#include "platform/desktop/services/system/XdgAutostartLoginItem.h"
#include "platform/desktop/windows/AlertDialog.h"
#include "platform/desktop/windows/DesktopWindowServer.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/OverridingPlatform.h"
#include "support/EventLoop.h"
#include "support/TemporaryDirectory.h"

namespace lanterra::desktop {
namespace {

// The alert is modal, so toggleLoginItem returns only after the timer's lambda has clicked its one
// button.
TEST(LoginItemAlertDesktopTest, AnUnwritableAutostartFolderShowsTheAlertWithTheSystemsReason) {
    testsupport::TemporaryDirectory config;
    // A file where the autostart folder belongs: no entry can be written.
    std::ofstream(config.path() + "/autostart") << "not a folder";
    // The entry path runs through the file written above, so making its folder fails.
    XdgAutostartLoginItem service(config.path() + "/autostart/lanterra.desktop", "/usr/bin/lanterra");
    headless::HeadlessPlatform base;
    DesktopWindowServer windows;
    headless::OverridingPlatform platform{base};
    platform.windowServerOverride = &windows;
    platform.loginItemOverride = &service;
    // The delegate reaches the login item and the window server through the overrides set on
    // platform.
    auto delegate = std::make_shared<AppDelegate>();

    QStringList texts;
    QString button;
    // Fires inside the alert's event loop, once toggleLoginItem has opened it.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(testsupport::runUntil([&] {
            AlertDialog* running = windows.runningAlert();
            return running && running->isVisible();
        }));
        AlertDialog& dialog = *windows.runningAlert();
        for (QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
        const auto buttons = dialog.findChildren<QPushButton*>();
        // The alert must offer exactly one button, which the test records and clicks.
        ASSERT_EQ(buttons.size(), 1);
        button = buttons[0]->text();
        buttons[0]->click();
    });
    delegate->toggleLoginItem();

    // The second label is the system's reason, ENOTDIR, which the system gives when a path goes on
    // through a file as if it were a folder.
    EXPECT_EQ(texts, (QStringList{"ログイン項目を変更できませんでした", QString::fromUtf8(std::strerror(ENOTDIR))}));
    EXPECT_EQ(button, "OK");
    // The failure is logged exactly once, with the prefix checked below.
    ASSERT_EQ(base.processLog().lines().size(), 1u);
    EXPECT_TRUE(base.processLog().lines()[0].starts_with("Lanterra login item error: "));
    // No entry file was left behind.
    EXPECT_FALSE(std::filesystem::exists(config.path() + "/autostart/lanterra.desktop"));
}

}  // namespace
}  // namespace lanterra::desktop
