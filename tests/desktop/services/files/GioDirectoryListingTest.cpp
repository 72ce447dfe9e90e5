// Folders of GVfs mounts are listed through GIO at the mount's own location.
// A local folder's file: URI stands in for the share's smb:// one here, and
// an empty folder below a bridge named in the mount table for its FUSE folder,
// so what is listed shows which way it was read.

#include "platform/desktop/services/files/GioDirectoryListing.h"

#include <map>

#include <gtest/gtest.h>

#include "platform/desktop/services/files/LinuxFileManager.h"
#include "support/TemporaryDirectory.h"

namespace lanterra::desktop {
namespace {

using platform::Url;
using testsupport::TemporaryDirectory;
namespace DirectoryOptions = platform::DirectoryEnumerationOptions;

std::map<std::string, bool> kinds(const platform::DirectoryEntries& entries) {
    std::map<std::string, bool> named;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_TRUE(entries.valuesRead(i));
        EXPECT_EQ(entries.localizedName(i), entries.fileName(i));
        named.emplace(entries.fileName(i), entries.isDirectory(i));
    }
    return named;
}

class GioDirectoryListingTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory.makeDirectory("share");
        directory.write("share/notes.txt", "n");
        directory.makeDirectory("share/Folder");
        directory.write("share/Folder/inner.txt", "i");
        directory.makeDirectory("share/My 100% Folder");
        directory.write("share/My 100% Folder/deep.txt", "d");
        directory.makeSymlink("share/link-to-folder", directory / "share/Folder");
        directory.makeSymlink("share/broken-link", directory / "share/nowhere");
        directory.write("share/.hidden", "");
        directory.makeDirectory("gvfs");
        directory.makeDirectory("gvfs/smb-share:server=nas,share=docs");
    }

    // The mount's root below the bridge, as the menu lists its volume.
    std::string mountRoot() const { return directory / "gvfs/smb-share:server=nas,share=docs"; }

    LinuxFileManager fileManagerWithTheShare() {
        const std::string table = directory.write(
            "mountinfo", "1 0 254:0 / / rw - ext4 /dev/vda rw\n"
                         "2 1 0:60 / " + directory / "gvfs" + " rw - fuse.gvfsd-fuse gvfsd-fuse rw\n");
        const GvfsMount mount{mountRoot(), "docs on nas", "smb", Url::fileUrl(directory / "share", true).string()};
        return LinuxFileManager(table, [mount](std::string_view) { return std::vector<GvfsMount>{mount}; });
    }

    TemporaryDirectory directory;
};

TEST_F(GioDirectoryListingTest, AGvfsFolderIsListedAtTheMountsLocationWithEachChildsKind) {
    auto fileManager = fileManagerWithTheShare();
    ASSERT_TRUE(fileManager.mountedVolumeURLs({}, 0));

    auto root = fileManager.entriesOfDirectory(Url::fileUrl(mountRoot(), true), DirectoryOptions::skipsHiddenFiles);
    ASSERT_TRUE(root.ok()) << root.error().fullDescription();
    const std::map<std::string, bool> expected = {
        {"notes.txt", false},     {"Folder", true},       {"My 100% Folder", true},
        {"link-to-folder", true}, {"broken-link", false},
    };
    EXPECT_EQ(kinds(*root), expected);

    auto all = fileManager.entriesOfDirectory(Url::fileUrl(mountRoot(), true), 0);
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(kinds(*all).count(".hidden"), 1u);
}

TEST_F(GioDirectoryListingTest, AFolderBelowTheRootIsFoundByItsPathBelowTheBridge) {
    auto fileManager = fileManagerWithTheShare();
    ASSERT_TRUE(fileManager.mountedVolumeURLs({}, 0));
    for (const auto& [folder, child] : std::map<std::string, std::string>{{"Folder", "inner.txt"},
                                                                           {"My 100% Folder", "deep.txt"}}) {
        auto listed = fileManager.entriesOfDirectory(Url::fileUrl(mountRoot() + "/" + folder, true), 0);
        ASSERT_TRUE(listed.ok()) << folder << ": " << listed.error().fullDescription();
        EXPECT_EQ(kinds(*listed), (std::map<std::string, bool>{{child, false}})) << folder;
    }
}

TEST_F(GioDirectoryListingTest, AFolderThatCannotBeReadGivesGiosErrorNamingThePathBelowTheBridge) {
    auto fileManager = fileManagerWithTheShare();
    ASSERT_TRUE(fileManager.mountedVolumeURLs({}, 0));
    const std::string missing = mountRoot() + "/missing";
    auto listed = fileManager.entriesOfDirectory(Url::fileUrl(missing, true), 0);
    ASSERT_FALSE(listed.ok());
    EXPECT_EQ(listed.error().domain, "GIOErrorDomain");
    EXPECT_FALSE(listed.error().localizedDescription.empty());
    EXPECT_EQ(listed.error().details.at("NSFilePath"), missing);
}

// Until the volumes have been listed GIO's mounts are unknown, and the
// folder is read where it is (here the empty stand-in for the FUSE folder).
TEST_F(GioDirectoryListingTest, BeforeTheVolumesAreListedTheFolderIsReadItself) {
    auto fileManager = fileManagerWithTheShare();
    auto listed = fileManager.entriesOfDirectory(Url::fileUrl(mountRoot(), true), 0);
    ASSERT_TRUE(listed.ok());
    EXPECT_TRUE(listed->empty());
}

}  // namespace
}  // namespace lanterra::desktop
