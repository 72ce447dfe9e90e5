#include "platform/desktop/mounts/ShareMounter.h"

#include <QApplication>
#include <QMessageBox>

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/EventLoop.h"
#include "support/Notices.h"

namespace lanterra::desktop {
namespace {

using testsupport::closeNotices;
using testsupport::visibleNotices;

// Nothing listens on these loopback ports; under the test command GIO has
// no GVfs either, so the mounts fail whichever way GIO tries them.
TEST(ShareMounterTest, EachFailedMountIsToldOnceWithoutThePassword) {
    std::vector<std::string> lines;
    ShareMounter mounter([&](std::string_view line) { lines.emplace_back(line); });
    const std::string passwords[] = {"TopSecret42", "An0therSecret"};
    for (const char* url : {"smb://alice:TopSecret42@127.0.0.1:1/Share", "sftp://bob:An0therSecret@127.0.0.1:9/home"}) {
        mounter.mount(shareMountRequest(*platform::ServerAddress::from(url)));
    }
    // Both run at once; neither waited on the caller.
    EXPECT_EQ(mounter.mountsInProgress(), 2u);
    ASSERT_TRUE(testsupport::runUntil([&] { return mounter.mountsInProgress() == 0; }, std::chrono::seconds(60)));
    testsupport::drainPostedEvents();

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("Lanterra mount error for smb://127.0.0.1:1/Share: ")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("Lanterra mount error for sftp://127.0.0.1:9/home: ")) << lines[1];
    const auto notices = visibleNotices();
    ASSERT_EQ(notices.size(), 2u);
    // Each names the share that failed, not only its server.
    std::vector<std::string> texts;
    for (QMessageBox* notice : notices) texts.push_back(notice->text().toStdString());
    EXPECT_THAT(texts,
                ::testing::UnorderedElementsAre(::testing::StartsWith("Could not connect to “smb://127.0.0.1:1/Share”."),
                                                ::testing::StartsWith("Could not connect to “sftp://127.0.0.1:9/home”.")));
    // Each says in the desktop's words what to check, then gives GIO's own
    // message, the one the log line has, as detail.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string reason = lines[i].substr(lines[i].find(": ") + 2);
        ASSERT_FALSE(reason.empty());
        const QString url = i == 0 ? "smb://127.0.0.1:1/Share" : "sftp://127.0.0.1:9/home";
        const QString server = i == 0 ? "127.0.0.1:1" : "127.0.0.1:9";
        const auto told = std::find_if(notices.begin(), notices.end(),
                                       [&](QMessageBox* notice) { return notice->text().contains(url); });
        ASSERT_NE(told, notices.end());
        const QStringList parts = (*told)->text().split(QStringLiteral("\n"));
        ASSERT_EQ(parts.size(), 4) << (*told)->text().toStdString();
        EXPECT_TRUE(parts[1].contains(QStringLiteral("“%1”").arg(server))) << parts[1].toStdString();
        EXPECT_TRUE(parts[1].contains(QStringLiteral("Check"))) << parts[1].toStdString();
        EXPECT_TRUE(parts[2].isEmpty());
        EXPECT_EQ(parts[3].toStdString(), reason);
    }
    for (QMessageBox* notice : notices) {
        EXPECT_FALSE(notice->isModal());
        for (const auto& password : passwords) {
            EXPECT_FALSE(notice->text().contains(QString::fromStdString(password)));
            EXPECT_FALSE(notice->windowTitle().contains(QString::fromStdString(password)));
        }
    }
    for (const auto& line : lines) {
        for (const auto& password : passwords) EXPECT_EQ(line.find(password), std::string::npos) << line;
    }
    closeNotices();
}

TEST(ShareMounterTest, MountsStillRunningWhenTheMounterGoesEndQuietly) {
    std::vector<std::string> lines;
    {
        ShareMounter mounter([&](std::string_view line) { lines.emplace_back(line); });
        mounter.mount(shareMountRequest(*platform::ServerAddress::from("smb://u:pw@127.0.0.1:1/Share")));
    }
    // The cancelled mount's callback still comes; it must find nothing to tell.
    ASSERT_TRUE(testsupport::runUntil([] { return ShareMounter::mountsAwaitingGio() == 0; }));
    testsupport::drainPostedEvents();
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(visibleNotices().empty());
    closeNotices();
}

}  // namespace
}  // namespace lanterra::desktop
