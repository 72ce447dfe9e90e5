// Volumes, directory listings and icons of the headless platform.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "support/contracts/WorkspaceContract.h"

namespace {

using namespace lanterra::headless;
using namespace lanterra::platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::vector<ResourceKey> volumeKeys{ResourceKey::volumeIsLocal, ResourceKey::volumeLocalizedName,
                                          ResourceKey::volumeName};
const std::vector<ResourceKey> listingKeys{ResourceKey::isDirectory, ResourceKey::localizedName, ResourceKey::name};
constexpr unsigned skipHiddenVolumes = VolumeEnumerationOptions::skipHiddenVolumes;
constexpr unsigned skipsHiddenFiles = DirectoryEnumerationOptions::skipsHiddenFiles;

std::vector<std::string> urlTexts(const std::vector<UrlWithResources>& entries) {
    std::vector<std::string> texts;
    for (const auto& entry : entries) texts.push_back(entry.url.string());
    return texts;
}

Result<std::vector<UrlWithResources>> list(HeadlessPlatform& platform, const std::string& path,
                                           unsigned options = skipsHiddenFiles) {
    return platform.fileManager().contentsOfDirectory(Url::fileUrl(path, true), listingKeys, options);
}

TEST(HeadlessVolumes, ReportsMountedVolumesInOrderWithOnlyTheKeysAskedFor) {
    HeadlessPlatform platform;
    platform.addVolume({.path = "/Volumes/Share", .isLocal = false, .localizedName = "Share (nas)", .name = "Share"});
    platform.addVolume({.path = "/", .isLocal = true, .localizedName = "Macintosh HD", .name = "Macintosh HD"});
    platform.addVolume({.path = "/Volumes/NoFlag", .isLocal = std::nullopt});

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
    EXPECT_THAT(platform.events("mountedVolumes"), ElementsAre(""));
}

TEST(HeadlessVolumes, SkipsHiddenVolumesOnlyWhenAskedAndReportsReadErrorsPerVolume) {
    HeadlessPlatform platform;
    const Error unreadable{"NSCocoaErrorDomain", 256, "The volume couldn’t be read.", {}};
    platform.addVolume({.path = "/Volumes/Hidden", .hidden = true});
    platform.addVolume({.path = "/Volumes/Broken", .readError = unreadable});
    platform.addVolume({.path = "/Volumes/Fine", .name = "Fine"});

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
    platform.addVolume({.path = "/Volumes/Share"});
    platform.addFile({.path = "/Volumes/Share/report.pdf"});
    platform.setVolumeListUnavailable(true);
    EXPECT_FALSE(platform.fileManager().mountedVolumeURLs(volumeKeys, 0).has_value());
    platform.setVolumeListUnavailable(false);

    platform.removeVolume("/Volumes/Share");

    EXPECT_THAT(*platform.fileManager().mountedVolumeURLs(volumeKeys, 0), IsEmpty());
    auto listing = list(platform, "/Volumes/Share");
    ASSERT_FALSE(listing.ok()) << "an ejected share has no contents";
    EXPECT_EQ(listing.error().code, 260);
}

TEST(HeadlessListing, ListsImmediateChildrenInTheOrderAddedWithDirectoryUrlsEndingInSlash) {
    HeadlessPlatform platform;
    platform.addVolume({.path = "/Volumes/Share"});
    platform.addFile({.path = "/Volumes/Share/b.txt"});
    platform.addDirectory("/Volumes/Share/Projects");
    platform.addFile({.path = "/Volumes/Share/Projects/deep.txt"});
    platform.addFile({.path = "/Volumes/Share/.DS_Store"});
    platform.addFile({.path = "/Volumes/Share/App.app", .isDirectory = true, .localizedName = "App"});

    auto listing = list(platform, "/Volumes/Share");

    ASSERT_TRUE(listing.ok());
    EXPECT_THAT(urlTexts(*listing), ElementsAre("file:///Volumes/Share/b.txt", "file:///Volumes/Share/Projects/",
                                                "file:///Volumes/Share/App.app/"));
    ResourceValues app;
    app.isDirectory = true;
    app.localizedName = "App";
    app.name = "App.app";
    EXPECT_EQ(*(*listing)[2].values, app);
    EXPECT_EQ((*listing)[0].values->isDirectory, false);
    EXPECT_EQ((*listing)[0].values->name, "b.txt");

    auto withHidden = list(platform, "/Volumes/Share/", 0);
    ASSERT_TRUE(withHidden.ok());
    EXPECT_EQ(withHidden->size(), 4u);
    EXPECT_THAT(platform.events("listDirectory"), ElementsAre("/Volumes/Share", "/Volumes/Share"));
    EXPECT_EQ(platform.listingCount("/Volumes/Share/"), 2);
    EXPECT_EQ(platform.listingCount("/Volumes/Share/Projects"), 0);
}

TEST(HeadlessListing, FillsOnlyRequestedKeysAndReportsEntryReadErrors) {
    HeadlessPlatform platform;
    const Error denied{"NSCocoaErrorDomain", 257, "No permission.", {}};
    platform.addFile({.path = "/data/locked", .readError = denied});
    platform.addFile({.path = "/data/open"});

    auto listing = platform.fileManager().contentsOfDirectory(Url::fileUrl("/data", true), {ResourceKey::name}, 0);

    ASSERT_TRUE(listing.ok());
    ASSERT_EQ(listing->size(), 2u);
    EXPECT_EQ((*listing)[0].values.error(), denied);
    ResourceValues nameOnly;
    nameOnly.name = "open";
    EXPECT_EQ(*(*listing)[1].values, nameOnly);
}

TEST(HeadlessListing, MissingFolderFailsAsTheSystemDoes) {
    HeadlessPlatform platform;
    platform.addDirectory("/Volumes/Share");

    auto listing = list(platform, "/Volumes/Share/Gone");

    ASSERT_FALSE(listing.ok());
    const auto& error = listing.error();
    EXPECT_EQ(error.domain, "NSCocoaErrorDomain");
    EXPECT_EQ(error.code, 260);
    EXPECT_EQ(error.localizedDescription, "The folder \u201CGone\u201D doesn\u2019t exist.");
    EXPECT_EQ(error.details.at("NSFilePath"), "/Volumes/Share/Gone");
    EXPECT_THAT(error.fullDescription(), ::testing::HasSubstr("NSPOSIXErrorDomain Code=2"));
    EXPECT_EQ(platform.listingCount("/Volumes/Share/Gone"), 1);
}

TEST(HeadlessListing, ScriptedListingErrorAndFileInPlaceOfAFolder) {
    HeadlessPlatform platform;
    const Error offline{"NSPOSIXErrorDomain", 57, "Socket is not connected", {{"NSFilePath", "/Volumes/Share"}}};
    platform.addDirectory("/Volumes/Share");
    platform.addFile({.path = "/Volumes/Share/notes.txt"});
    platform.setListingError("/Volumes/Share/", offline);

    auto failed = list(platform, "/Volumes/Share");
    auto notFolder = list(platform, "/Volumes/Share/notes.txt");

    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(), offline);
    ASSERT_FALSE(notFolder.ok());
    EXPECT_EQ(notFolder.error().domain, "NSCocoaErrorDomain");
    EXPECT_THAT(notFolder.error().fullDescription(), ::testing::HasSubstr("Code=20"));
}

// A real directory under /tmp, removed when the test ends.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lanterra-headless-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void file(const std::string& relative) const { std::ofstream(path_ / relative) << "content"; }
    void directory(const std::string& relative) const { std::filesystem::create_directories(path_ / relative); }

private:
    std::filesystem::path path_;
};

TEST(HeadlessListing, ListsARealDirectoryHandedOverByTheTest) {
    HeadlessPlatform platform;
    TemporaryDirectory temporary;
    temporary.file("report.txt");
    temporary.file(".hidden");
    temporary.directory("Sub Folder");
    temporary.file("Sub Folder/inner.txt");
    std::filesystem::create_symlink(temporary.path() / "Sub Folder", temporary.path() / "link");
    const auto root = temporary.path().string();
    platform.useRealDirectory(root);

    auto listing = list(platform, root);

    ASSERT_TRUE(listing.ok()) << listing.error().fullDescription();
    std::map<std::string, std::pair<std::string, bool>> byName;
    for (const auto& entry : *listing) byName[*entry.values->name] = {entry.url.string(), *entry.values->isDirectory};
    ASSERT_EQ(byName.size(), 3u) << "the dot file is hidden";
    EXPECT_EQ(byName["report.txt"].second, false);
    EXPECT_EQ(byName["Sub Folder"].second, true);
    EXPECT_EQ(byName["Sub Folder"].first.back(), '/');
    EXPECT_EQ(byName["link"].second, false) << "a link is not a directory itself";
    EXPECT_EQ(Url::parse(byName["Sub Folder"].first)->path(), root + "/Sub Folder");

    auto inner = list(platform, root + "/Sub Folder");
    ASSERT_TRUE(inner.ok());
    ASSERT_EQ(inner->size(), 1u);
    EXPECT_EQ((*inner)[0].values->name, "inner.txt");

    auto missing = list(platform, root + "/missing");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, 260);
    EXPECT_EQ(platform.workspace().iconForFile(root + "/Sub Folder").name, "folder");
    EXPECT_EQ(platform.workspace().iconForFile(root + "/report.txt").name, "file");
}

TEST(HeadlessListing, ResourceValuesOfOneUrl) {
    HeadlessPlatform platform;
    platform.addVolume({.path = "/Volumes/Share", .isLocal = false, .name = "Share"});
    platform.addFile({.path = "/Volumes/Share/a.txt", .localizedName = "A"});

    auto file = platform.fileManager().resourceValues(Url::fileUrl("/Volumes/Share/a.txt"), listingKeys);
    auto volume = platform.fileManager().resourceValues(Url::fileUrl("/Volumes/Share", true), volumeKeys);
    auto missing = platform.fileManager().resourceValues(Url::fileUrl("/Volumes/Share/b.txt"), listingKeys);

    ASSERT_TRUE(file.ok() && volume.ok());
    EXPECT_EQ(file->localizedName, "A");
    EXPECT_EQ(file->name, "a.txt");
    EXPECT_EQ(volume->volumeIsLocal, false);
    EXPECT_EQ(volume->volumeName, "Share");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, 260);
}

// The workspace of a whole in-memory platform: its completions come through
// the platform's main queue.
struct HeadlessWorkspaceHarness {
    Workspace& workspace() { return platform.workspace(); }
    std::string folderThatIsNoMount() {
        platform.addDirectory("/Users/user/Documents");
        return "/Users/user/Documents";
    }
    bool runUntil(const std::function<bool()>& condition) {
        platform.drainMainQueue();
        return condition();
    }

    HeadlessPlatform platform;
};

TEST(HeadlessWorkspace, IconsAreFolderOrFileAtTheirNaturalSize) {
    HeadlessPlatform platform;
    platform.addVolume({.path = "/Volumes/Share"});
    platform.addFile({.path = "/Volumes/Share/a.txt"});
    auto& workspace = platform.workspace();

    Image folder;
    folder.name = "folder";
    folder.size = {32, 32};
    Image file = folder;
    file.name = "file";
    EXPECT_EQ(workspace.iconForFile("/Volumes/Share"), folder);
    EXPECT_EQ(workspace.iconForFile("/Volumes/Share/a.txt"), file);
    EXPECT_EQ(workspace.iconForFile("/nowhere").name, "file");
    platform.setIconNaturalSize({128, 128});
    EXPECT_EQ(workspace.iconForFile("/Volumes/Share").size, (Size{128, 128}));
}

TEST(HeadlessWorkspace, RecordsEveryOpenAndFailsUnderScriptedPrefixes) {
    HeadlessPlatform platform;
    platform.failOpeningUrlsWithPrefix("smb://broken");
    auto& workspace = platform.workspace();

    EXPECT_TRUE(workspace.openURL(Url::fileUrl("/Volumes/Share/a.txt")));
    EXPECT_FALSE(workspace.openURL(*Url::parse("smb://broken.local/Share")));
    EXPECT_TRUE(workspace.openURL(*Url::parse("smb://nas/Share")));

    EXPECT_THAT(platform.events("openURL"),
                ElementsAre("file:///Volumes/Share/a.txt", "smb://broken.local/Share", "smb://nas/Share"));
    ASSERT_EQ(platform.openedUrls().size(), 3u);
    EXPECT_EQ(platform.openedUrls()[2].string(), "smb://nas/Share");
}

TEST(HeadlessWorkspace, TheRecordNeverShowsAPasswordInAnOpenedUrl) {
    HeadlessPlatform platform;
    const auto url = *Url::parse("smb://alice:s3cr%40t@nas/Share");
    platform.workspace().openURL(url);

    ASSERT_EQ(platform.events("openURL").size(), 1u);
    EXPECT_EQ(platform.events("openURL")[0], "smb://alice:***@nas/Share");
    EXPECT_EQ(platform.openedUrls()[0], url);
}

}  // namespace

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, WorkspaceContract, HeadlessWorkspaceHarness);
}  // namespace lanterra::testsupport
