#include "platform/desktop/services/PackageManagerUpdater.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include "support/EventLoop.h"

namespace lanterra::desktop {
namespace {

TEST(PackageManagerUpdaterTest, isStartedAsAsked) {
    EXPECT_TRUE(PackageManagerUpdater(true, "1.2.3").isStarted());
    EXPECT_FALSE(PackageManagerUpdater(false, "1.2.3").isStarted());
}

TEST(PackageManagerUpdaterTest, checkingTellsThatThePackageManagerUpdatesWithTheInstalledVersion) {
    PackageManagerUpdater updater(true, "1.2.3");
    EXPECT_EQ(updater.notice(), nullptr);
    EXPECT_TRUE(updater.performAction(platform::UpdaterController::checkForUpdatesAction, nullptr));
    EXPECT_FALSE(updater.performAction("somethingElse:", nullptr));

    QMessageBox* notice = updater.notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_FALSE(notice->isModal()) << "the menu stays usable";
    EXPECT_TRUE(notice->text().contains(QStringLiteral("package manager")));
    EXPECT_TRUE(notice->informativeText().contains(QStringLiteral("1.2.3")));

    // A second check brings the same notice forward.
    updater.checkForUpdates(nullptr);
    EXPECT_EQ(updater.notice(), notice);

    notice->button(QMessageBox::Ok)->click();
    ASSERT_TRUE(testsupport::runUntil([&] {
        testsupport::drainPostedEvents();
        return updater.notice() == nullptr;
    }));
}

}  // namespace
}  // namespace lanterra::desktop
