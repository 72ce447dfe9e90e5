// The mounted network volumes and the rule that tells whether a saved
// server's share is among them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/MountedServerRule.h"

namespace lanterra {
namespace {

using apptest::networkVolume;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MountedVolumesTest : public ::testing::Test {
protected:
    headless::HeadlessPlatform platform;
    std::shared_ptr<AppDelegate> delegate = std::make_shared<AppDelegate>();

    std::vector<std::string> names() {
        std::vector<std::string> result;
        for (const auto& volume : delegate->mountedNetworkVolumes()) result.push_back(volume.name);
        return result;
    }
};

TEST_F(MountedVolumesTest, ListsOnlyReadableNetworkVolumesSortedByName) {
    platform.files().addVolume(networkVolume("/Volumes/beta", "beta"));
    platform.files().addVolume(networkVolume("/Volumes/gamma", "gamma"));
    platform.files().addVolume(networkVolume("/Volumes/Alpha", "Alpha"));

    headless::VirtualVolume local = networkVolume("/", "Macintosh HD");
    local.isLocal = true;
    platform.files().addVolume(local);
    headless::VirtualVolume unknown = networkVolume("/Volumes/Unknown", "Unknown");
    unknown.isLocal = std::nullopt;  // says nothing about being local: left out
    platform.files().addVolume(unknown);
    headless::VirtualVolume unreadable = networkVolume("/Volumes/Broken", "Broken");
    unreadable.readError = platform::Error{"NSCocoaErrorDomain", 256, "cannot read", {}};
    platform.files().addVolume(unreadable);
    headless::VirtualVolume hidden = networkVolume("/Volumes/Hidden", "Hidden");
    hidden.hidden = true;
    platform.files().addVolume(hidden);

    auto volumes = delegate->mountedNetworkVolumes();
    ASSERT_EQ(volumes.size(), 3u);
    EXPECT_EQ(volumes[0].name, "Alpha");
    EXPECT_EQ(volumes[0].url, platform::Url::fileUrl("/Volumes/Alpha", true));
    EXPECT_EQ(volumes[0].url.path(), "/Volumes/Alpha");
    EXPECT_EQ(volumes[1].name, "beta");
    EXPECT_EQ(volumes[2].name, "gamma");
    EXPECT_THAT(platform.processLog().lines(), IsEmpty());
}

TEST_F(MountedVolumesTest, NameFallsBackToTheVolumeNameThenTheMountPoint) {
    headless::VirtualVolume localized = networkVolume("/Volumes/c1", "Localized");
    localized.name = "Raw";
    platform.files().addVolume(localized);
    headless::VirtualVolume named = networkVolume("/Volumes/b1");
    named.name = "Named";
    platform.files().addVolume(named);
    platform.files().addVolume(networkVolume("/Volumes/My Share"));
    headless::VirtualVolume empty = networkVolume("/Volumes/a1", "");  // present, so used as it is
    platform.files().addVolume(empty);

    EXPECT_THAT(names(), ElementsAre("", "Localized", "My Share", "Named"));
}

TEST_F(MountedVolumesTest, NoAnswerFromTheSystemIsAnEmptyList) {
    platform.files().addVolume(networkVolume("/Volumes/Share", "Share"));
    platform.files().setVolumeListUnavailable(true);
    EXPECT_THAT(delegate->mountedNetworkVolumes(), IsEmpty());
}

TEST_F(MountedVolumesTest, IconsAreSixteenPointsSquareWhateverTheSystemGives) {
    platform.files().addDirectory("/Volumes/Share/Folder");
    for (const auto natural : {platform::Size{512, 512}, platform::Size{32, 24}}) {
        platform.workspace().setIconNaturalSize(natural);
        const auto icon = delegate->icon(platform::Url::fileUrl("/Volumes/Share/Folder", true));
        EXPECT_EQ(icon.size, (platform::Size{16, 16}));
        EXPECT_EQ(icon.name, "folder");  // the icon of that very item
    }
}

struct RuleCase {
    std::string address;
    std::vector<std::string> volumePaths;
    bool mounted;
};

std::ostream& operator<<(std::ostream& out, const RuleCase& rule) {
    out << '"' << rule.address << "\" with";
    for (const auto& path : rule.volumePaths) out << " \"" << path << '"';
    return out;
}

class MountedServerRuleTest : public ::testing::TestWithParam<RuleCase> {
protected:
    headless::HeadlessPlatform platform;
};

TEST_P(MountedServerRuleTest, ComparesTheShareNameUnderTheVolumesDirectoryExactly) {
    const RuleCase& rule = GetParam();
    EXPECT_EQ(serverCountsAsMounted(rule.address, rule.volumePaths), rule.mounted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MountedServerRuleTest,
    ::testing::Values(RuleCase{"smb://host/Share", {"/Volumes/Other", "/Volumes/Share"}, true},
                      RuleCase{"smb://host/Share/", {"/Volumes/Share"}, true},
                      RuleCase{"smb://host/My%20Files", {"/Volumes/My Files"}, true},
                      RuleCase{"smb://host/My%20Files", {"/Volumes/My%20Files"}, false},
                      RuleCase{"smb://host/Share", {"/Volumes/Share-1"}, false},
                      RuleCase{"smb://host/Share", {"/Volumes/share"}, false},
                      RuleCase{"smb://host/Share", {"/mnt/Share"}, false},
                      RuleCase{"smb://host/Share", {}, false},
                      // Neither scheme nor host take part; only the last component counts.
                      RuleCase{"afp://elsewhere/Share", {"/Volumes/Share"}, true},
                      RuleCase{"smb://host/Projects/Share", {"/Volumes/Share"}, true},
                      RuleCase{"smb://host", {"/Volumes/host", "/Volumes"}, false},
                      RuleCase{"smb://host/", {"/Volumes/host", "/Volumes"}, false},
                      RuleCase{"smb://host/My Files", {"/Volumes/My Files"}, false},  // not a URL
                      RuleCase{"", {"/Volumes"}, false}));

// Where shares are mounted wherever the user chooses, the mount point's own
// name is what must match the share name.
class MountedServerRuleWithoutVolumesDirectoryTest : public MountedServerRuleTest {};

TEST_P(MountedServerRuleWithoutVolumesDirectoryTest, ComparesTheShareNameWithTheMountPointName) {
    platform.files().setVolumesDirectoryPath(std::nullopt);
    const RuleCase& rule = GetParam();
    EXPECT_EQ(serverCountsAsMounted(rule.address, rule.volumePaths), rule.mounted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MountedServerRuleWithoutVolumesDirectoryTest,
    ::testing::Values(RuleCase{"smb://host/Share", {"/mnt/Other", "/home/me/net/Share"}, true},
                      RuleCase{"smb://host/Share/", {"/mnt/Share"}, true},
                      RuleCase{"smb://host/My%20Files", {"/media/My Files"}, true},
                      RuleCase{"smb://host/Share", {"/mnt/Share-1", "/mnt/share"}, false},
                      RuleCase{"smb://host/Share", {"/mnt/Share/inner"}, false},
                      RuleCase{"smb://host", {"/mnt/host", "/"}, false},
                      RuleCase{"smb://host/", {"/", "/mnt/"}, false},
                      RuleCase{"", {"/mnt"}, false}));

// A volume that reports the share it was mounted from (a GVfs mount on the
// desktop, whose mount point is named after the server and share in a form
// of GVfs's own) counts by that share's name: without regard to case for
// smb, exactly for every other protocol.
struct RemountCase {
    std::string address;
    std::string mountedFrom;
    bool mounted;
};

std::ostream& operator<<(std::ostream& out, const RemountCase& rule) {
    return out << '"' << rule.address << "\" mounted from \"" << rule.mountedFrom << '"';
}

class MountedServerRuleWithRemountURLTest : public ::testing::TestWithParam<RemountCase> {
protected:
    headless::HeadlessPlatform platform;
};

TEST_P(MountedServerRuleWithRemountURLTest, ComparesTheShareTheVolumeWasMountedFrom) {
    platform.files().setVolumesDirectoryPath(std::nullopt);
    const RemountCase& rule = GetParam();
    const std::string path = "/run/user/1000/gvfs/smb-share:server=nas,share=whatever";
    headless::VirtualVolume volume = networkVolume(path, "whatever on nas");
    volume.urlForRemounting = platform::Url::parse(rule.mountedFrom);
    platform.files().addVolume(volume);
    EXPECT_EQ(serverCountsAsMounted(rule.address, {path}), rule.mounted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MountedServerRuleWithRemountURLTest,
    ::testing::Values(RemountCase{"smb://nas/Share", "smb://nas/share/", true},
                      RemountCase{"smb://nas/share", "smb://nas/SHARE/", true},
                      RemountCase{"smb://nas/Stra%C3%9Fe", "smb://nas/STRASSE/", true},
                      RemountCase{"smb://nas/My%20Files", "smb://nas/my%20files/", true},
                      RemountCase{"smb://nas/Share", "SMB://nas/share/", true},
                      RemountCase{"smb://nas/Share", "smb://nas/Share-1/", false},
                      RemountCase{"smb://nas/Projects/Share", "smb://nas/share/", true},
                      // Other protocols keep the exact comparison.
                      RemountCase{"sftp://host/home/Share", "sftp://host/home/Share/", true},
                      RemountCase{"sftp://host/home/Share", "sftp://host/home/share/", false},
                      RemountCase{"dav://host/Share", "dav://host/share/", false},
                      // A volume mounted from the address itself counts, a
                      // server's root too: same scheme, host and port (the
                      // scheme's own when none is written), user names aside.
                      RemountCase{"sftp://host:2222/", "sftp://host:2222/", true},
                      RemountCase{"sftp://host:2222", "sftp://alice@host:2222/", true},
                      RemountCase{"FTP://Host:2121/", "ftp://host:2121/", true},
                      RemountCase{"sftp://host:22/", "sftp://host/", true},
                      RemountCase{"smb://nas", "smb://nas/", true},
                      RemountCase{"smb://nas/", "smb://NAS/", true},
                      RemountCase{"dav://host/Files/docs", "dav://host/Files/docs/", true},
                      RemountCase{"sftp://host:2222/", "sftp://host:2200/", false},
                      RemountCase{"sftp://host/", "sftp://other/", false},
                      RemountCase{"sftp://host/", "ftp://host/", false},
                      RemountCase{"sftp://host/", "sftp://host/home/", false},
                      RemountCase{"ftp://host/", "ftp://host:2121/", false}));

// The documented rule is kept where volumes report no share: the in-memory
// platform by default, like the system the program was designed for.
TEST(MountedServerRuleTest, AVolumeWithoutARemountURLKeepsTheExactRule) {
    headless::HeadlessPlatform platform;
    platform.files().addVolume(networkVolume("/Volumes/share", "share"));
    EXPECT_FALSE(serverCountsAsMounted("smb://host/Share", {"/Volumes/share"}));
    EXPECT_TRUE(serverCountsAsMounted("smb://host/share", {"/Volumes/share"}));
}

}  // namespace
}  // namespace lanterra
