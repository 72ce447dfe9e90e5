// Volumes, directory listings and icons of the headless platform.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "support/TemporaryDirectory.h"
#include "support/contracts/WorkspaceContract.h"

namespace {

using namespace lanterra::headless;
using namespace lanterra::platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::vector<ResourceKey> volumeKeys{ResourceKey::volumeIsLocal, ResourceKey::volumeLocalizedName,
                                          ResourceKey::volumeName};
constexpr unsigned skipHiddenVolumes = VolumeEnumerationOptions::skipHiddenVolumes;
constexpr unsigned skipsHiddenFiles = DirectoryEnumerationOptions::skipsHiddenFiles;

std::vector<std::string> urlTexts(const std::vector<UrlWithResources>& entries) {
    std::vector<std::string> texts;
    for (const auto& entry : entries) texts.push_back(entry.url.string());
    return texts;
}

Result<DirectoryEntries> list(HeadlessPlatform& platform, const std::string& path,
                              unsigned options = skipsHiddenFiles) {
    return platform.fileManager().entriesOfDirectory(Url::fileUrl(path, true), options);
}

std::vector<std::string> fileNames(const DirectoryEntries& entries) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < entries.size(); ++i) names.emplace_back(entries.fileName(i));
    return names;
}

TEST(HeadlessVolumes, ReportsMountedVolumesInOrderWithOnlyTheKeysAskedFor) {
    HeadlessPlatform platform;
    platform.files().addVolume({.path = "/Volumes/Share", .isLocal = false, .localizedName = "Share (nas)", .name = "Share"});
    platform.files().addVolume({.path = "/", .isLocal = true, .localizedName = "Macintosh HD", .name = "Macintosh HD"});
    platform.files().addVolume({.path = "/Volumes/NoFlag", .isLocal = std::nullopt});

    auto volumes = platform.fileManager().mountedVolumeURLs({ResourceKey::volumeIsLocal, ResourceKey::volumeName}, 0);

    ASSERT_TRUE(volumes.has_value());
    EXPECT_THAT(urlTexts(*volumes), ElementsAre("file:///Volumes/Share/", "file:///", "file:///Volumes/NoFlag/"));
    ResourceValues share;
    share.volumeIsLocal = false;
    share.volumeName = "Share";
    ASSERT_TRUE((*volumes)[0].values.ok());
    EXPECT_EQ(*(*volumes)[0].values, share) << "the localized name was not asked for";
    ASSERT_TRUE((*volumes)[2].values.ok());
    EXPECT_EQ((*volumes)[2].values->volumeIsLocal, std::nullopt);
    EXPECT_EQ((*volumes)[2].values->volumeName, std::nullopt);
    EXPECT_THAT(platform.record().details("mountedVolumes"), ElementsAre(""));
}

TEST(HeadlessVolumes, SkipsHiddenVolumesOnlyWhenAskedAndReportsReadErrorsPerVolume) {
    HeadlessPlatform platform;
    const Error unreadable{"NSCocoaErrorDomain", 256, "The volume couldn’t be read.", {}};
    platform.files().addVolume({.path = "/Volumes/Hidden", .hidden = true});
    platform.files().addVolume({.path = "/Volumes/Broken", .readError = unreadable});
    platform.files().addVolume({.path = "/Volumes/Fine", .name = "Fine"});

    auto skipping = platform.fileManager().mountedVolumeURLs(volumeKeys, skipHiddenVolumes);
    auto all = platform.fileManager().mountedVolumeURLs(volumeKeys, 0);

    ASSERT_TRUE(skipping && all);
    EXPECT_THAT(urlTexts(*skipping), ElementsAre("file:///Volumes/Broken/", "file:///Volumes/Fine/"));
    EXPECT_EQ(all->size(), 3u);
    ASSERT_FALSE((*skipping)[0].values.ok());
    EXPECT_EQ((*skipping)[0].values.error(), unreadable);
    EXPECT_TRUE((*skipping)[1].values.ok());
}

TEST(HeadlessVolumes, GivesNoListWhenUnavailableAndForgetsRemovedVolumes) {
    HeadlessPlatform platform;
    platform.files().addVolume({.path = "/Volumes/Share"});
    platform.files().addFile({.path = "/Volumes/Share/report.pdf"});
    platform.files().setVolumeListUnavailable(true);
    EXPECT_FALSE(platform.fileManager().mountedVolumeURLs(volumeKeys, 0).has_value());
    platform.files().setVolumeListUnavailable(false);

    platform.files().removeVolume("/Volumes/Share");

    EXPECT_THAT(*platform.fileManager().mountedVolumeURLs(volumeKeys, 0), IsEmpty());
    auto listing = list(platform, "/Volumes/Share");
    ASSERT_FALSE(listing.ok()) << "an ejected share has no contents";
    EXPECT_EQ(listing.error().code, 260);
}

TEST(HeadlessListing, ListsImmediateChildrenInTheOrderAddedWithTheirKindAndNames) {
    HeadlessPlatform platform;
    platform.files().addVolume({.path = "/Volumes/Share"});
    platform.files().addFile({.path = "/Volumes/Share/b.txt"});
    platform.files().addDirectory("/Volumes/Share/Projects");
    platform.files().addFile({.path = "/Volumes/Share/Projects/deep.txt"});
    platform.files().addFile({.path = "/Volumes/Share/.DS_Store"});
    platform.files().addFile({.path = "/Volumes/Share/App.app", .isDirectory = true, .localizedName = "App"});

    auto listing = list(platform, "/Volumes/Share");

    ASSERT_TRUE(listing.ok());
    EXPECT_THAT(fileNames(*listing), ElementsAre("b.txt", "Projects", "App.app"));
    EXPECT_FALSE(listing->isDirectory(0));
    EXPECT_EQ(listing->name(0), "b.txt");
    EXPECT_TRUE(listing->isDirectory(1));
    EXPECT_TRUE(listing->isDirectory(2));
    EXPECT_EQ(listing->localizedName(2), "App");
    EXPECT_EQ(listing->name(2), "App.app");

    auto withHidden = list(platform, "/Volumes/Share/", 0);
    ASSERT_TRUE(withHidden.ok());
    EXPECT_EQ(withHidden->size(), 4u);
    EXPECT_THAT(platform.record().details("listDirectory"), ElementsAre("/Volumes/Share", "/Volumes/Share"));
    EXPECT_EQ(platform.files().listingCount("/Volumes/Share/"), 2);
    EXPECT_EQ(platform.files().listingCount("/Volumes/Share/Projects"), 0);
}

TEST(HeadlessListing, MissingFolderFailsAsTheSystemDoes) {
    HeadlessPlatform platform;
    platform.files().addDirectory("/Volumes/Share");

    auto listing = list(platform, "/Volumes/Share/Gone");

    ASSERT_FALSE(listing.ok());
    const auto& error = listing.error();
    EXPECT_EQ(error.domain, "NSCocoaErrorDomain");
    EXPECT_EQ(error.code, 260);
    EXPECT_EQ(error.localizedDescription, "The folder \u201CGone\u201D doesn\u2019t exist.");
    EXPECT_EQ(error.details.at("NSFilePath"), "/Volumes/Share/Gone");
    EXPECT_THAT(error.fullDescription(), ::testing::HasSubstr("NSPOSIXErrorDomain Code=2"));
    EXPECT_EQ(platform.files().listingCount("/Volumes/Share/Gone"), 1);
}

TEST(HeadlessListing, ScriptedListingErrorAndFileInPlaceOfAFolder) {
    HeadlessPlatform platform;
    const Error offline{"NSPOSIXErrorDomain", 57, "Socket is not connected", {{"NSFilePath", "/Volumes/Share"}}};
    platform.files().addDirectory("/Volumes/Share");
    platform.files().addFile({.path = "/Volumes/Share/notes.txt"});
    platform.files().setListingError("/Volumes/Share/", offline);

    auto failed = list(platform, "/Volumes/Share");
    auto notFolder = list(platform, "/Volumes/Share/notes.txt");

    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(), offline);
    ASSERT_FALSE(notFolder.ok());
    EXPECT_EQ(notFolder.error().domain, "NSCocoaErrorDomain");
    EXPECT_THAT(notFolder.error().fullDescription(), ::testing::HasSubstr("Code=20"));
}

// How the listing reads a real directory is the contract's
// (DirectoryEntriesTests.cpp); here, that the folders below it and its
// items' icons come from the disk too.
TEST(HeadlessListing, AFolderBelowAHandedOverDirectoryIsReadFromTheDiskToo) {
    HeadlessPlatform platform;
    lanterra::desktop::testsupport::TemporaryDirectory temporary;
    temporary.write("report.txt", "x");
    temporary.makeDirectory("Sub Folder");
    temporary.write("Sub Folder/inner.txt", "x");
    const std::string root = temporary.path();
    platform.files().useRealDirectory(root);

    auto inner = list(platform, root + "/Sub Folder");
    ASSERT_TRUE(inner.ok()) << inner.error().fullDescription();
    EXPECT_THAT(fileNames(*inner), ElementsAre("inner.txt"));
    EXPECT_EQ(inner->name(0), "inner.txt");

    auto missing = list(platform, root + "/missing");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, 260);
    EXPECT_EQ(platform.workspace().iconForFile(root + "/Sub Folder").name, "folder");
    EXPECT_EQ(platform.workspace().iconForFile(root + "/report.txt").name, "file");
}

// The workspace of a whole in-memory platform: its completions come through
// the platform's main queue.
struct HeadlessWorkspaceHarness {
    Workspace& workspace() { return platform.workspace(); }
    std::string folderThatIsNoMount() {
        platform.files().addDirectory("/Users/user/Documents");
        return "/Users/user/Documents";
    }
    bool runUntil(const std::function<bool()>& condition) {
        platform.clock().drain();
        return condition();
    }

    HeadlessPlatform platform;
};

TEST(HeadlessWorkspace, IconsAreFolderOrFileAtTheirNaturalSize) {
    HeadlessPlatform platform;
    platform.files().addVolume({.path = "/Volumes/Share"});
    platform.files().addFile({.path = "/Volumes/Share/a.txt"});
    auto& workspace = platform.workspace();

    Image folder;
    folder.name = "folder";
    folder.size = {32, 32};
    Image file = folder;
    file.name = "file";
    EXPECT_EQ(workspace.iconForFile("/Volumes/Share"), folder);
    EXPECT_EQ(workspace.iconForFile("/Volumes/Share/a.txt"), file);
    EXPECT_EQ(workspace.iconForFile("/nowhere").name, "file");
    platform.workspace().setIconNaturalSize({128, 128});
    EXPECT_EQ(workspace.iconForFile("/Volumes/Share").size, (Size{128, 128}));
}

TEST(HeadlessWorkspace, RecordsEveryOpenAndFailsUnderScriptedPrefixes) {
    HeadlessPlatform platform;
    platform.workspace().failOpeningUrlsWithPrefix("smb://broken");
    auto& workspace = platform.workspace();

    EXPECT_TRUE(workspace.openURL(Url::fileUrl("/Volumes/Share/a.txt")));
    EXPECT_FALSE(workspace.openURL(*Url::parse("smb://broken.local/Share")));
    EXPECT_TRUE(workspace.openURL(*Url::parse("smb://nas/Share")));

    EXPECT_THAT(platform.record().details("openURL"),
                ElementsAre("file:///Volumes/Share/a.txt", "smb://broken.local/Share", "smb://nas/Share"));
    ASSERT_EQ(platform.workspace().openedUrls().size(), 3u);
    EXPECT_EQ(platform.workspace().openedUrls()[2].string(), "smb://nas/Share");
}

TEST(HeadlessWorkspace, TheRecordNeverShowsAPasswordInAnOpenedUrl) {
    HeadlessPlatform platform;
    const auto url = *Url::parse("smb://alice:s3cr%40t@nas/Share");
    platform.workspace().openURL(url);

    ASSERT_EQ(platform.record().details("openURL").size(), 1u);
    EXPECT_EQ(platform.record().details("openURL")[0], "smb://alice:***@nas/Share");
    EXPECT_EQ(platform.workspace().openedUrls()[0], url);
}

}  // namespace

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, WorkspaceContract, HeadlessWorkspaceHarness);
}  // namespace lanterra::testsupport
