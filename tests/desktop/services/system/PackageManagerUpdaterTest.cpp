/*
 * Tests PackageManagerUpdater, which answers an update check with a non-modal QMessageBox notice
 * saying how this copy is updated, taking its texts from a DesktopBundle and putting the installed
 * version in the informative text. It also tests installationKindOf, which tells a packaged
 * program, a hand install under a prefix and a build folder apart. The shared UpdaterContract runs
 * through the harness, which counts a visible notice as an answered check.
 */
#include "platform/desktop/services/system/PackageManagerUpdater.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include "TestPaths.h"
#include "platform/desktop/services/system/DesktopBundle.h"
#include "support/EventLoop.h"
#include "support/TemporaryDirectory.h"
#include "support/contracts/UpdaterContract.h"

namespace lanterra::desktop {
namespace {

// The bundle is shared into the lambda, so it lives as long as the updater keeps the function.
PackageManagerUpdater::Localized englishTexts() {
    auto bundle = std::make_shared<DesktopBundle>(LANTERRA_SOURCE_RESOURCES_DIR, "en");
    return [bundle](const std::string& key) { return bundle->localizedString(key); };
}

// A Debian package's updater; a check is answered by its notice.
struct PackageManagerUpdaterHarness {
    std::shared_ptr<platform::UpdaterController> make(bool startingUpdater) {
        return std::make_shared<PackageManagerUpdater>(startingUpdater, "1.2.3", InstallationKind::debianPackage,
                                                       englishTexts());
    }
    // A dynamic_cast to a reference throws std::bad_cast if the contract hands in another
    // UpdaterController, instead of yielding null.
    bool answeredACheck(platform::UpdaterController& updater) {
        const QMessageBox* notice = dynamic_cast<PackageManagerUpdater&>(updater).notice();
        return notice && notice->isVisible();
    }
};

TEST(PackageManagerUpdaterTest, CheckingTellsThatThePackageManagerUpdatesWithTheInstalledVersion) {
    PackageManagerUpdater updater(true, "1.2.3", InstallationKind::debianPackage, englishTexts());
    updater.checkForUpdates(nullptr);

    QMessageBox* notice = updater.notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_FALSE(notice->isModal()) << "the menu stays usable";
    EXPECT_TRUE(notice->text().contains(QStringLiteral("package manager")));
    EXPECT_TRUE(notice->informativeText().contains(QStringLiteral("1.2.3")));

    // A second check brings the same notice forward.
    updater.checkForUpdates(nullptr);
    // A repeated check reuses the open notice rather than opening a second window.
    EXPECT_EQ(updater.notice(), notice);

    // After the click the loop drains posted events on each turn and waits until notice() returns
    // null.
    notice->button(QMessageBox::Ok)->click();
    ASSERT_TRUE(testsupport::runUntil([&] {
        testsupport::drainPostedEvents();
        return updater.notice() == nullptr;
    }));
}

// name becomes the test's suffix; says is a fragment the notice text must contain in that
// language.
struct KindCase {
    std::string name;
    InstallationKind kind;
    std::string language;
    std::string says;
};

class UpdateNoticeTextTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(UpdateNoticeTextTest, SaysHowThisCopyIsUpdatedInTheUsersLanguage) {
    auto bundle = std::make_shared<DesktopBundle>(LANTERRA_SOURCE_RESOURCES_DIR, GetParam().language);
    PackageManagerUpdater updater(true, "1.2.3", GetParam().kind,
                                  [bundle](const std::string& key) { return bundle->localizedString(key); });
    updater.checkForUpdates(nullptr);
    ASSERT_NE(updater.notice(), nullptr);
    EXPECT_TRUE(updater.notice()->text().contains(QString::fromStdString(GetParam().says)))
        << updater.notice()->text().toStdString();
    EXPECT_TRUE(updater.notice()->informativeText().contains(QStringLiteral("1.2.3")));
    // A title starting with "update." would mean a key showed through untranslated, since a
    // missing key comes back as the key itself.
    EXPECT_FALSE(updater.notice()->windowTitle().startsWith(QStringLiteral("update.")));
}

// Each kind is covered in English; the package and build-folder kinds also in Japanese.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UpdateNoticeTextTest,
    ::testing::Values(KindCase{"PackageEnglish", InstallationKind::debianPackage, "en", "package manager"},
                      KindCase{"PackageJapanese", InstallationKind::debianPackage, "ja", "パッケージマネージャー"},
                      KindCase{"ByHandEnglish", InstallationKind::installedByHand, "en", "cmake --install"},
                      KindCase{"BuildFolderEnglish", InstallationKind::buildFolder, "en", "build folder"},
                      KindCase{"BuildFolderJapanese", InstallationKind::buildFolder, "ja", "ビルドフォルダ"}),
    [](const ::testing::TestParamInfo<KindCase>& param) { return param.param.name; });

// Builds a fake prefix root/usr with bin/lanterra and share/lanterra/strings; the second argument
// of installationKindOf is the path the package puts the program at, or "" for a build not made
// for the package.
TEST(InstallationKindTest, APackagedProgramAPrefixAndABuildFolderAreToldApart) {
    testsupport::TemporaryDirectory root;
    const std::string prefix = root.path() + "/usr";
    std::filesystem::create_directories(prefix + "/bin");
    std::filesystem::create_directories(prefix + "/share/lanterra/strings");
    std::ofstream(prefix + "/bin/lanterra") << "";
    const std::string packaged = prefix + "/bin/lanterra";

    // A build for the package, where the package puts it: the package
    // manager updates it.
    EXPECT_EQ(installationKindOf(packaged, packaged), InstallationKind::debianPackage);
    // The same file reached through a link to its folder (a merged /usr).
    std::filesystem::create_directory_symlink(prefix + "/bin", root.path() + "/bin");
    // root/bin is a link to usr/bin, so this path names the packaged file by another route and
    // still counts as the package's.
    EXPECT_EQ(installationKindOf(root.path() + "/bin/lanterra", packaged), InstallationKind::debianPackage);

    // Any other build in the same place was installed by hand.
    EXPECT_EQ(installationKindOf(packaged, ""), InstallationKind::installedByHand);
    // And so is a build for the package that was installed somewhere else.
    const std::string opt = root.path() + "/opt";
    std::filesystem::create_directories(opt + "/bin");
    std::filesystem::create_directories(opt + "/share/lanterra/strings");
    // opt has the prefix layout but is not the packaged path, so it is a hand install;
    // opt/bin/lanterra is never created, and the answer comes anyway.
    EXPECT_EQ(installationKindOf(opt + "/bin/lanterra", packaged), InstallationKind::installedByHand);

    // No share/lanterra/strings beside root/build, so this is a build folder.
    EXPECT_EQ(installationKindOf(root.path() + "/build/lanterra", packaged), InstallationKind::buildFolder);
    // A bin folder without the resources beside it is no installation.
    std::filesystem::create_directories(root.path() + "/x/bin");
    EXPECT_EQ(installationKindOf(root.path() + "/x/bin/lanterra", ""), InstallationKind::buildFolder);
    // An empty program path is a build folder even when a packaged path is given.
    EXPECT_EQ(installationKindOf("", packaged), InstallationKind::buildFolder);
}

TEST(InstallationKindTest, OnlyABuildForThePackageNamesWhereThePackagePutsIt) {
    // The test programs are not built for the package.
    EXPECT_EQ(packagedProgramPath(), "");
}

}  // namespace
}  // namespace lanterra::desktop

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, UpdaterContract, desktop::PackageManagerUpdaterHarness);
}  // namespace lanterra::testsupport
